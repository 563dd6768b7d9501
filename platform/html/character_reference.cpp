/*
 * Decodes one reference at the front of a view and moves the view past what it consumed, so the
 * caller can read on from there. The byte after the "&" decides between number, name and stray
 * ampersand. Malformed references come back as text; only oversized numbers fail here.
 */
#include "platform/html/character_reference.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/html/named_references.h"
#include "platform/html/names.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/text.h"

namespace {

using Form = CharacterReference::Form;

CharacterReference referenceTo(std::uint32_t codePoint) {
    CharacterReference reference{Form::sound, {}};
    appendUtf8(reference.text, codePoint);
    return reference;
}

/// After the "&#".
CharacterReference takeNumericReference(std::string_view& text) {
    using Limits = std::numeric_limits<std::int32_t>;
    const bool isHex = skip(text, 'x');
    const std::string_view number = takeWhile(text, isHex ? hexDigits : digits);
    if (number.empty()) {
        // "&#;" yields "&#" and leaves the ";" in the view.
        return {Form::sound, isHex ? "&#x" : "&#"};
    }
    // Optional here, unlike after a name.
    skip(text, ';');
    const std::optional<std::int64_t> value = toInteger(number, isHex ? 16 : 10);
    if (!value) {
        fail(FailureKind::overflow, "over- or underflow");
    }
    // 4294967296 fits 64 bits but fails here; 2147483647 passes, so the cast below loses nothing.
    if (*value > Limits::max()) {
        failOutOfRange(std::to_string(*value), Limits::min(), Limits::max());
    }
    return referenceTo(static_cast<std::uint32_t>(*value));
}

/// After the "&".
CharacterReference takeNamedReference(std::string_view& text) {
    const std::string_view name = takeName(text);
    if (!skip(text, ';')) {
        return {Form::sound, concat({"&", name})};
    }
    // The binary search needs the table sorted by name. It may stop at a neighbouring name, hence
    // the comparison afterwards.
    const auto* const found =
        std::ranges::lower_bound(namedReferences, name, {}, &NamedReference::name);
    if (found == namedReferences.end() || found->name != name) {
        return {Form::unknownName, concat({"&", name, ";"})};
    }
    return referenceTo(found->codePoint);
}

}  // namespace

CharacterReference takeCharacterReference(std::string_view& text) {
    const Call call;
    skip(text, '&');
    if (skip(text, '#')) {
        return takeNumericReference(text);
    }
    if (startsWithName(text)) {
        return takeNamedReference(text);
    }
    skip(text, ';');
    return {Form::strayAmpersand, "&"};
}
