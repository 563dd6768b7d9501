// Helpers for texts. A text is a run of bytes: nothing is decoded, and letter case is ASCII's.
#pragma once

#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// Texts that belong together, in order and without separators.
using Pieces = std::initializer_list<std::string_view>;

std::string concat(Pieces pieces);

/// Whether `sought` occurs in `text`, compared exactly. The empty text always does.
bool contains(std::string_view text, std::string_view sought);

std::string lowerCased(std::string_view text);

bool equalIgnoringCase(std::string_view a, std::string_view b);

/// The text with every occurrence of `word` replaced that has no word byte (a letter, a digit, "_"
/// or a byte from 0x80 up) just before or just after it. An empty `word` changes nothing.
std::string replaceWholeWord(std::string_view text, std::string_view word,
                             std::string_view replacement);

/// Appends the UTF-8 form of any value below 2^31, surrogates included; the values beyond 21 bits
/// take the early forms of five and six bytes.
void appendUtf8(std::string& out, std::uint32_t value);

/// The value of a text that is nothing but an optional "-" and digits of that base. None for any
/// other text, and for a value beyond the signed 64-bit range.
inline std::optional<std::int64_t> toInteger(std::string_view text, int base = 10) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value, base);
    return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

/// Appends the items, each through `appendItem(out, item)`, with the separator between them.
void appendJoined(std::string& out, const auto& items, std::string_view separator,
                  auto appendItem) {
    bool first = true;
    for (const auto& item : items) {
        if (!std::exchange(first, false)) {
            out += separator;
        }
        appendItem(out, item);
    }
}

/// The list text form: "@[", the items joined by ", ", and "]".
std::string listText(const auto& items, auto appendItem) {
    std::string text = "@[";
    appendJoined(text, items, ", ", appendItem);
    text += ']';
    return text;
}
