#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct Attribute {
    std::string_view name;
    std::string_view value;

    bool operator==(const Attribute&) const = default;
};

/// Maps names, compared exactly, to values. It behaves as a hash table into which the attributes
/// were set one after the other, but stores just that sequence: the slots show only in markup text,
/// and few elements are ever written back.
struct AttributeTable {
    std::span<const Attribute> settings;  ///< In the order written, repeated names included.
};

/// The last value set for the name; none when the table does not hold the name.
std::optional<std::string_view> lookUp(const AttributeTable& table, std::string_view name);

/// One entry for each name, with its last value, in the order of the hash table's slots.
std::vector<Attribute> inSlotOrder(const AttributeTable& table);

/// The hash whose low bits are a name's home slot: the 32-bit MurmurHash3 with seed 0.
std::uint32_t slotHash(std::string_view name);
