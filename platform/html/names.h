// The names of markup: those of tags, attributes and character references.
#pragma once

#include <string_view>

#include "platform/runtime/scan.h"

inline constexpr ByteSet nameStartBytes = letters | ByteSet("_:") | highBytes;
inline constexpr ByteSet nameBytes = nameStartBytes | digits | ByteSet("-.");

constexpr bool startsWithName(std::string_view text) {
    return startsWithOneOf(text, nameStartBytes);
}

/// The name at the front of the text; empty when none begins there.
constexpr std::string_view takeName(std::string_view& text) {
    return startsWithName(text) ? takeWhile(text, nameBytes) : std::string_view();
}
