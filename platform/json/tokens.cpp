/*
 * Cuts JSON text into tokens, one for each call of advance. Blanks and comments are dropped, then
 * the first byte left decides which function reads the token; it shortens rest, stores the value
 * of a scalar in the stream and returns the kind. Strings without escapes or CRs are views of the
 * text, and others are decoded and kept in the arena. What fits no token becomes an invalid one,
 * which is left to the caller to report.
 */
#include "platform/json/tokens.h"

#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/runtime/scan.h"
#include "platform/runtime/text.h"

namespace {

using Kind = JsonTokenKind;

constexpr ByteSet numberStartBytes = digits | ByteSet("-.");
constexpr ByteSet nameStartBytes = letters | ByteSet("_");
constexpr ByteSet nameBytes = nameStartBytes | digits;
// A CR ends the run too, because decodeString has to turn CR LF into a single byte.
constexpr ByteSet literalStringBytes = ~ByteSet("\"\\\r");

void skipWhitespaceAndComments(std::string_view& text) {
    // Loops because blanks and comments may alternate. A comment that is never closed takes all
    // the rest, and a lone "/" is left to become an invalid token.
    while (true) {
        takeWhile(text, blanks);
        if (skip(text, "//")) {
            takeWhile(text, lineBytes);
        } else if (skip(text, "/*")) {
            takeUntil(text, "*/");
            skip(text, "*/");
        } else {
            return;
        }
    }
}

/// Takes up to four hexadecimal digits; their value if there were four.
std::optional<std::uint32_t> takeCodeUnit(std::string_view& text) {
    std::string_view front = text.substr(0, 4);
    const std::string_view number = take(text, takeWhile(front, hexDigits).size());
    if (number.size() < 4) {
        return std::nullopt;
    }
    return toInteger(number, 16);
}

bool isHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

/// After a "\u"; none when the escape is broken.
std::optional<std::uint32_t> takeCodePoint(std::string_view& text) {
    const std::optional<std::uint32_t> first = takeCodeUnit(text);
    // Only a high surrogate needs a second escape after it; any other unit is already the result.
    if (!first || !isHighSurrogate(*first)) {
        return first;
    }
    const std::optional<std::uint32_t> low = skip(text, "\\u") ? takeCodeUnit(text) : std::nullopt;
    if (!low || !isLowSurrogate(*low)) {
        return std::nullopt;
    }
    // Each half carries ten bits. For D83D and DE00 this is 0x10000 + 0x3D * 0x400 + 0x200 =
    // 0x1F600.
    return 0x10000 + (*first - 0xD800) * 0x400 + (*low - 0xDC00);
}

/// After a backslash. One that begins no escape stands for itself, and nothing is taken.
char takeEscapedByte(std::string_view& text) {
    // The two strings run in parallel: the byte at an index in the first stands for the byte at
    // the same index in the second, so they must be changed together.
    constexpr std::string_view written = "\"\\/'bfnrtv";
    constexpr std::string_view meant = "\"\\/'\b\f\n\r\t\v";
    const std::size_t index = text.empty() ? std::string_view::npos : written.find(text.front());
    if (index == std::string_view::npos) {
        // The byte after the backslash is left for the next literal run, so "\q" comes out as both
        // characters.
        return '\\';
    }
    take(text, 1);
    return meant[index];
}

/// Decodes the rest of a string into `out`; false when the text ends before the string does.
bool decodeString(std::string_view& text, std::string& out) {
    // Each turn begins at a byte that stopped a literal run, or at the end of the text.
    while (!skip(text, '"')) {
        // Must be tried before the single backslash, as takeEscapedByte does not know "u".
        if (skip(text, "\\u")) {
            const std::optional<std::uint32_t> codePoint = takeCodePoint(text);
            if (!codePoint) {
                return true;  // A broken escape ends the string, and the rest is read as tokens.
            }
            appendUtf8(out, *codePoint);
        } else if (skip(text, '\\')) {
            out += takeEscapedByte(text);
        } else if (skip(text, '\r')) {
            skip(text, '\n');
            out += '\r';
        } else {
            // Quote, backslash and CR have been ruled out, so the text has ended inside the
            // string.
            return false;
        }
        out += takeWhile(text, literalStringBytes);
    }
    return true;
}

/// After the opening quote.
Kind readString(JsonTokenStream& stream) {
    std::string_view text = takeWhile(stream.rest, literalStringBytes);
    if (!skip(stream.rest, '"')) {
        // Starts with what stood before the first escape or CR, and so also clears what the
        // previous string left there.
        stream.decoded = text;
        if (!decodeString(stream.rest, stream.decoded)) {
            return Kind::invalid;
        }
        text = stream.arena.keep(stream.decoded);
    }
    stream.value = {JsonString{text}};
    return Kind::string;
}

/// The nearest float; none unless the whole text is a number.
std::optional<double> toFloat(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // "1e" converts only as far as the "1", so it counts as no number, and numberOrText keeps its
    // text.
    if (end != text.end()) {
        return std::nullopt;
    }
    // Here the whole text did have the form of a number: "1e999" becomes infinity and "1e-999"
    // zero.
    if (error == std::errc::result_out_of_range) {
        // from_chars does not say at which end of the range; strtod gives the infinity or the zero.
        static const locale_t plainLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        // The fixed locale keeps "." as the decimal point whatever the process has set. The string
        // is there because strtod_l needs a terminating zero, which a view does not promise.
        return strtod_l(std::string(text).c_str(), nullptr, plainLocale);
    }
    return value;
}

/// Takes an exponent, however incomplete, and says whether there was one.
bool skipExponent(std::string_view& text) {
    // Taking an incomplete exponent keeps "1e+" together as one token instead of leaving pieces
    // behind.
    if (!skip(text, 'e') && !skip(text, 'E')) {
        return false;
    }
    if (!skip(text, '+')) {
        skip(text, '-');
    }
    takeWhile(text, digits);
    return true;
}

/// The converted number, or else its text.
JsonValue numberOrText(const auto& number, std::string_view text) {
    // The flag marks the text as a number, so that it can be written back without quotes.
    return number ? JsonValue{*number} : JsonValue{JsonString{text, true}};
}

Kind readNumber(JsonTokenStream& stream) {
    std::string_view& rest = stream.rest;
    // Noted before the sign is taken, so that the text cut out below includes it.
    const std::string_view start = rest;
    const bool isNegative = skip(rest, '-');
    const bool hasWholePart = !takeWhile(rest, digits).empty();
    const bool hasPoint = skip(rest, '.');
    takeWhile(rest, digits);
    const bool hasExponent = skipExponent(rest);

    std::string_view text = takenBetween(start, rest);
    // Puts in the missing zero behind the sign: "-.5" loses its "-" and then gets "-0" in front,
    // which makes "-0.5". The new text goes into the arena because the value may keep a view of
    // it.
    if (hasPoint && !hasWholePart) {
        skip(text, '-');
        text = stream.arena.keep(concat({isNegative ? "-0" : "0", text}));
    }
    // A point or an exponent alone makes it a float, so "1" is an integer, but "1." and "1e0" are
    // floats.
    stream.value = hasPoint || hasExponent ? numberOrText(toFloat(text), text)
                                           : numberOrText(toInteger(text), text);
    return Kind::otherScalar;
}

Kind readName(JsonTokenStream& stream) {
    // The whole name is taken before it is compared, so "nullable" is one invalid token and not a
    // null with something after it.
    const std::string_view name = takeWhile(stream.rest, nameBytes);
    if (name == "null") {
        stream.value = {};
    } else if (name == "true" || name == "false") {
        stream.value = {name == "true"};
    } else {
        return Kind::invalid;
    }
    return Kind::otherScalar;
}

Kind readToken(JsonTokenStream& stream) {
    // Takes nothing, so every further call gives the end again.
    if (stream.rest.empty()) {
        return Kind::end;
    }
    // Numbers and names are recognised before any byte is taken, since their readers need the
    // first byte too.
    if (startsWithOneOf(stream.rest, numberStartBytes)) {
        return readNumber(stream);
    }
    if (startsWithOneOf(stream.rest, nameStartBytes)) {
        return readName(stream);
    }
    switch (take(stream.rest, 1).front()) {
        case '"':
            return readString(stream);
        case '{':
            return Kind::objectStart;
        case '}':
            return Kind::objectEnd;
        case '[':
            return Kind::arrayStart;
        case ']':
            return Kind::arrayEnd;
        case ':':
            return Kind::colon;
        case ',':
            return Kind::comma;
        // The byte has been taken already, so an error is placed just behind it.
        default:
            return Kind::invalid;
    }
}

}  // namespace

void advance(JsonTokenStream& stream) {
    skipWhitespaceAndComments(stream.rest);
    // Brackets, colons and commas change only the kind. The value is still that of an earlier
    // scalar, so it means something only when the kind is string or otherScalar.
    stream.kind = readToken(stream);
}
