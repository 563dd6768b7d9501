/*
 * Writes a JSON value by visiting its payload, with one overload for each type that it can hold.
 * The overloads for objects and arrays come back to appendCompactText for every value inside them,
 * and all of them append to the caller's string.
 */
#include "platform/json/compact_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <variant>

#include "platform/runtime/call_trace.h"
#include "platform/runtime/escape.h"
#include "platform/runtime/text.h"

namespace {

// The vertical tab is the one escape with a lower-case digit.
constexpr EscapeTable stringEscapes = EscapeTable()
                                          .withHex(controlBytes, "\\u00")
                                          .with('\b', "\\b")
                                          .with('\t', "\\t")
                                          .with('\n', "\\n")
                                          .with('\v', "\\u000b")
                                          .with('\f', "\\f")
                                          .with('\r', "\\r")
                                          .with('"', "\\\"")
                                          .with('\\', "\\\\");

// A double can need 17 digits to read back exactly. With 16, the sum of 0.1 and 0.2 is written as
// 0.3.
constexpr int significantDigits = 16;

void appendPayload(std::string& out, std::monostate /*null*/) {
    out += "null";
}

void appendPayload(std::string& out, bool truth) {
    out += truth ? "true" : "false";
}

void appendPayload(std::string& out, std::int64_t integer) {
    out += std::to_string(integer);
}

void appendPayload(std::string& out, double number) {
    // Taken first so that every NaN is spelled alike, whatever its sign bit.
    if (std::isnan(number)) {
        out += "nan";
        return;
    }
    // Large enough: the longest results, such as -1.234567890123456e-308, have 23 characters.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.begin(), buffer.end(), number,
                                      std::chars_format::general, significantDigits);
    const std::string_view text(buffer.begin(), result.ptr);
    out += text;
    // Only digits and a sign means that it would read back as an integer, so 3 becomes "3.0".
    // "1e+20" and "inf" have other characters and stay as they are.
    if (text.find_first_not_of("-0123456789") == std::string_view::npos) {
        out += ".0";
    }
}

void appendPayload(std::string& out, const JsonString& string) {
    // Written bare and without escaping, just as the text is held.
    if (string.isUnquotedNumber) {
        out += string.text;
    } else {
        stringEscapes.appendQuoted(out, string.text);
    }
}

void appendMember(std::string& out, const JsonMember& member) {
    stringEscapes.appendQuoted(out, member.name);
    out += ':';
    appendCompactText(out, member.value);
}

void appendPayload(std::string& out, JsonObject members) {
    out += '{';
    appendJoined(out, members, ",", appendMember);
    out += '}';
}

void appendPayload(std::string& out, JsonArray elements) {
    out += '[';
    appendJoined(out, elements, ",", appendCompactText);
    out += ']';
}

}  // namespace

void appendCompactText(std::string& out, const JsonValue& value) {
    const Call call;
    // The payload arrives with its exact type, so a bool cannot slip into the overload for
    // integers.
    std::visit([&](const auto& payload) { appendPayload(out, payload); }, value.payload);
}
