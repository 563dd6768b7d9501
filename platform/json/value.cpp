#include "platform/json/value.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory_resource>

namespace {

/// Up to this many members, comparing all names is faster than building a search tree.
constexpr std::size_t smallObjectSize = 32;

std::size_t mergeByScanning(std::span<JsonMember> members) {
    auto end = members.begin();
    for (const JsonMember& member : members) {
        const auto place = std::ranges::find(members.begin(), end, member.name, &JsonMember::name);
        *place = member;
        if (place == end) {
            ++end;
        }
    }
    return static_cast<std::size_t>(end - members.begin());
}

// Not a hash table: a page could hold names that are crafted to collide.
std::size_t mergeByLookingUp(std::span<JsonMember> members) {
    std::pmr::monotonic_buffer_resource memory;
    std::pmr::map<std::string_view, std::size_t> placeOf(&memory);
    for (const JsonMember& member : members) {
        members[placeOf.try_emplace(member.name, placeOf.size()).first->second] = member;
    }
    return placeOf.size();
}

}  // namespace

std::string_view kindName(const JsonValue& value) {
    static constexpr std::array<std::string_view, 7> names{"JNull",   "JBool",   "JInt",  "JFloat",
                                                           "JString", "JObject", "JArray"};
    return names[value.payload.index()];
}

bool isObject(const JsonValue& value) {
    return std::holds_alternative<JsonObject>(value.payload);
}

bool isArray(const JsonValue& value) {
    return std::holds_alternative<JsonArray>(value.payload);
}

JsonObject membersOf(const JsonValue& value) {
    return isObject(value) ? std::get<JsonObject>(value.payload) : JsonObject();
}

JsonArray elementsOf(const JsonValue& value) {
    return isArray(value) ? std::get<JsonArray>(value.payload) : JsonArray();
}

std::size_t lengthOf(const JsonValue& value) {
    return isObject(value) ? membersOf(value).size() : elementsOf(value).size();
}

std::size_t mergeRepeatedNames(std::span<JsonMember> members) {
    return members.size() <= smallObjectSize ? mergeByScanning(members) : mergeByLookingUp(members);
}
