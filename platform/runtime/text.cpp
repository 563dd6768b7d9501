#include "platform/runtime/text.h"

#include <algorithm>

#include "platform/runtime/scan.h"

namespace {

constexpr ByteSet wordBytes = letters | digits | ByteSet("_") | highBytes;

char toLower(char byte) {
    return capitals.contains(byte) ? static_cast<char>(byte - 'A' + 'a') : byte;
}

bool standsAlone(std::string_view text, std::size_t begin, std::size_t end) {
    return (begin == 0 || !wordBytes.contains(text[begin - 1])) &&
           !startsWithOneOf(text.substr(end), wordBytes);
}

}  // namespace

std::string concat(Pieces pieces) {
    std::string text;
    for (const std::string_view piece : pieces) {
        text += piece;
    }
    return text;
}

bool contains(std::string_view text, std::string_view sought) {
    return text.find(sought) != std::string_view::npos;
}

std::string lowerCased(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), toLower);
    return lower;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, toLower, toLower);
}

std::string replaceWholeWord(std::string_view text, std::string_view word,
                             std::string_view replacement) {
    if (word.empty()) {
        return std::string(text);
    }
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    std::size_t found = text.find(word);
    while (found != std::string_view::npos) {
        if (standsAlone(text, found, found + word.size())) {
            result += text.substr(copied, found - copied);
            result += replacement;
            copied = found + word.size();
        }
        // The next occurrence may overlap a rejected one, but never a replaced one.
        found = text.find(word, std::max(found + 1, copied));
    }
    result += text.substr(copied);
    return result;
}

void appendUtf8(std::string& out, std::uint32_t value) {
    if (value < 0x80) {
        out += static_cast<char>(value);
        return;
    }
    // A form with n continuation bytes holds 5n + 6 bits, and its lead byte begins with n + 1 ones.
    int continuations = 1;
    while (value >> (5 * continuations + 6) != 0) {
        ++continuations;
    }
    out += static_cast<char>(0xFF80U >> continuations | value >> 6 * continuations);
    for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6) {
        out += static_cast<char>(0x80U | (value >> shift & 0x3FU));
    }
}
