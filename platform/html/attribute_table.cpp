#include "platform/html/attribute_table.h"

#include <bit>
#include <cstddef>

#include "platform/runtime/scan.h"

namespace {

/// A power of two of slots, each free (null) or taken.
using Slots = std::vector<const Attribute*>;

constexpr std::size_t initialSlotCount = 64;

std::uint32_t littleEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << 8 * i;
    }
    return value;
}

std::uint32_t scrambled(std::string_view block) {
    return std::rotl(littleEndian(block) * 0xCC9E2D51U, 15) * 0x1B873593U;
}

/// The slot that holds the name, or else the first free one from its home slot on.
const Attribute*& slotFor(Slots& slots, std::string_view name) {
    const std::size_t mask = slots.size() - 1;
    std::size_t index = slotHash(name) & mask;
    while (slots[index] != nullptr && slots[index]->name != name) {
        index = (index + 1) & mask;
    }
    return slots[index];
}

bool isCrowded(const Slots& slots, std::size_t entryCount) {
    return slots.size() * 2 < entryCount * 3;
}

Slots doubled(const Slots& old) {
    Slots slots(old.size() * 2);
    for (const Attribute* const entry : old) {
        if (entry != nullptr) {
            slotFor(slots, entry->name) = entry;
        }
    }
    return slots;
}

}  // namespace

std::optional<std::string_view> lookUp(const AttributeTable& table, std::string_view name) {
    std::optional<std::string_view> value;
    for (const Attribute& setting : table.settings) {
        if (setting.name == name) {
            value = setting.value;
        }
    }
    return value;
}

// Attributes are written back in slot order, so the hash function, the probing and the moment of
// growth all show in the output.
std::vector<Attribute> inSlotOrder(const AttributeTable& table) {
    Slots slots(initialSlotCount);
    std::size_t entryCount = 0;
    for (const Attribute& setting : table.settings) {
        if (slotFor(slots, setting.name) == nullptr) {
            if (isCrowded(slots, entryCount)) {
                slots = doubled(slots);
            }
            ++entryCount;
        }
        slotFor(slots, setting.name) = &setting;
    }

    std::vector<Attribute> entries;
    entries.reserve(entryCount);
    for (const Attribute* const entry : slots) {
        if (entry != nullptr) {
            entries.push_back(*entry);
        }
    }
    return entries;
}

std::uint32_t slotHash(std::string_view name) {
    const auto length = static_cast<std::uint32_t>(name.size());
    std::uint32_t hash = 0;
    while (name.size() >= 4) {
        hash = std::rotl(hash ^ scrambled(take(name, 4)), 13) * 5 + 0xE6546B64U;
    }
    hash ^= scrambled(name) ^ length;
    hash = (hash ^ hash >> 16) * 0x85EBCA6BU;
    hash = (hash ^ hash >> 13) * 0xC2B2AE35U;
    return hash ^ hash >> 16;
}
