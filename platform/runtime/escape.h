#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/scan.h"

/// Says how bytes are written in some notation. A new table writes every byte unchanged; each
/// `with` gives a table that differs from it, so a later escape for a byte replaces an earlier one.
class EscapeTable {
public:
    constexpr EscapeTable with(char byte, std::string_view escape) const {
        EscapeTable table = *this;
        table.set(static_cast<unsigned char>(byte), escape);
        return table;
    }

    /// Writes each byte of the set as the prefix and two upper-case hexadecimal digits.
    constexpr EscapeTable withHex(const ByteSet& bytes, std::string_view prefix) const {
        constexpr std::string_view digitOf = "0123456789ABCDEF";
        EscapeTable table = *this;
        for (std::size_t value = 0; value < escapes_.size(); ++value) {
            if (bytes.contains(static_cast<char>(value))) {
                table.set(value, prefix);
                table.escapes_[value][prefix.size()] = digitOf[value / 16];
                table.escapes_[value][prefix.size() + 1] = digitOf[value % 16];
            }
        }
        return table;
    }

    /// Appends the text with its bytes escaped.
    void append(std::string& out, std::string_view text) const {
        out += takeWhile(text, unchanged_);
        while (!text.empty()) {
            out += escapes_[static_cast<unsigned char>(take(text, 1).front())].data();
            out += takeWhile(text, unchanged_);
        }
    }

    /// The same between two double quotes.
    void appendQuoted(std::string& out, std::string_view text) const {
        out += '"';
        append(out, text);
        out += '"';
    }

private:
    constexpr void set(std::size_t value, std::string_view escape) {
        const auto byte = static_cast<unsigned char>(value);
        unchanged_ = ~(~unchanged_ | ByteSet::range(byte, byte));
        escapes_[value] = {};
        escape.copy(escapes_[value].data(), escape.size());
    }

    ByteSet unchanged_ = ~ByteSet("");
    std::array<std::array<char, 8>, 256> escapes_{};  // Each ends in a zero byte.
};
