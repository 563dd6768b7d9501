// Classes of bytes, and reading from the front of a text. Every `take` and `skip` function shortens
// the view that it is given by what it has read; what it returns points into the same text.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

/// A set of byte values that is built at compile time and tested with one lookup.
class ByteSet {
public:
    constexpr explicit ByteSet(std::string_view members) {
        for (const char byte : members) {
            holds_[static_cast<unsigned char>(byte)] = true;
        }
    }

    static constexpr ByteSet range(unsigned char first, unsigned char last) {
        ByteSet set("");
        std::fill(set.holds_.begin() + first, set.holds_.begin() + last + 1, true);
        return set;
    }

    constexpr bool contains(char byte) const { return holds_[static_cast<unsigned char>(byte)]; }

    constexpr ByteSet operator|(ByteSet other) const {
        for (std::size_t i = 0; i < holds_.size(); ++i) {
            other.holds_[i] = other.holds_[i] || holds_[i];
        }
        return other;
    }

    constexpr ByteSet operator~() const {
        ByteSet complement = *this;
        for (bool& held : complement.holds_) {
            held = !held;
        }
        return complement;
    }

private:
    std::array<bool, 256> holds_{};
};

inline constexpr ByteSet capitals = ByteSet::range('A', 'Z');
inline constexpr ByteSet letters = capitals | ByteSet::range('a', 'z');
inline constexpr ByteSet digits = ByteSet::range('0', '9');
inline constexpr ByteSet hexDigits = digits | ByteSet("abcdefABCDEF");
inline constexpr ByteSet blanks(" \t\r\n");
inline constexpr ByteSet lineBytes = ~ByteSet("\r\n");
inline constexpr ByteSet controlBytes = ByteSet::range(0x00, 0x1F);
inline constexpr ByteSet highBytes = ByteSet::range(0x80, 0xFF);

constexpr bool startsWithOneOf(std::string_view text, const ByteSet& set) {
    return !text.empty() && set.contains(text.front());
}

/// The first `count` bytes, or all of them when there are fewer.
constexpr std::string_view take(std::string_view& text, std::size_t count) {
    const std::string_view taken(text.data(), std::min(count, text.size()));
    text.remove_prefix(taken.size());
    return taken;
}

/// The leading run of bytes that are in the set.
constexpr std::string_view takeWhile(std::string_view& text, const ByteSet& set) {
    std::size_t count = 0;
    while (count < text.size() && set.contains(text[count])) {
        ++count;
    }
    return take(text, count);
}

/// Everything before the first `end` (a byte or a text), which stays; all when there is none.
constexpr std::string_view takeUntil(std::string_view& text, auto end) {
    return take(text, text.find(end));
}

/// Whether the text began with the prefix (a byte or a text), which is then gone.
constexpr bool skip(std::string_view& text, std::string_view prefix) {
    const bool found = text.starts_with(prefix);
    if (found) {
        text.remove_prefix(prefix.size());
    }
    return found;
}
constexpr bool skip(std::string_view& text, char prefix) {
    return skip(text, {&prefix, 1});
}

/// What has been read of `before`, now that `after` is left of it.
constexpr std::string_view takenBetween(std::string_view before, std::string_view after) {
    return {before.data(), before.size() - after.size()};
}

/// What counts of a page or a JSON text: no byte order mark, and nothing from a zero byte on.
constexpr std::string_view readablePart(std::string_view text) {
    skip(text, "\xEF\xBB\xBF");
    return takeUntil(text, '\0');
}
