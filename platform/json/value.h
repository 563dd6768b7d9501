#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

struct JsonMember;
struct JsonValue;

struct JsonString {
    std::string_view text;
    /// Set for the text of a number that does not convert; it is written back without quotes.
    bool isUnquotedNumber = false;
};

/// In the order in which their names first occurred; no name occurs twice.
using JsonObject = std::span<const JsonMember>;
using JsonArray = std::span<const JsonValue>;

/// One node of the JSON tree, of one of seven kinds. It owns nothing: all that it points to lives
/// as long as the root that `parseJson` gave.
struct JsonValue {
    std::variant<std::monostate, bool, std::int64_t, double, JsonString, JsonObject, JsonArray>
        payload;
};

struct JsonMember {
    std::string_view name;
    JsonValue value;
};

/// "JNull", "JBool", "JInt", "JFloat", "JString", "JObject" or "JArray".
std::string_view kindName(const JsonValue& value);

bool isObject(const JsonValue& value);
bool isArray(const JsonValue& value);

/// The members of an object; none for any other kind.
JsonObject membersOf(const JsonValue& value);

/// The elements of an array; none for any other kind.
JsonArray elementsOf(const JsonValue& value);

/// The number of members or elements; 0 for every other kind, strings included.
std::size_t lengthOf(const JsonValue& value);

/// Makes an object's members out of those that were written: a repeated name keeps its first
/// position and takes its last value. Gives how many remain, at the front. At worst n log n.
std::size_t mergeRepeatedNames(std::span<JsonMember> members);
