/*
 * Pins down the order in which attributes are enumerated, which follows the hash of their names
 * and the size of the table rather than the order of writing. The helper builds a table from a
 * list of names and joins what inSlotOrder returns, so one string comparison covers collisions,
 * repeated names and growth. Lookup by name is checked separately.
 */
#include "platform/html/attribute_table.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/text.h"

namespace {

/// The names in slot order, after setting these in this order.
std::string slotOrderOf(const std::vector<std::string>& names) {
    std::vector<Attribute> settings;
    settings.reserve(names.size());
    for (const std::string& name : names) {
        settings.push_back({name, ""});
    }
    std::string order;
    for (const Attribute& entry : inSlotOrder({settings})) {
        // Each name is followed by a space, the empty one too, so src and then the empty name give
        // "src" and two spaces.
        order.append(entry.name).append(" ");
    }
    return order;
}

TEST(AttributeTable, HashMatchesPublishedValues) {
    // The inputs have 0, 4, 3 and 43 bytes, so lengths with and without a remainder by four are
    // covered. A change to the hash would reorder the enumeration.
    EXPECT_EQ(slotHash(""), 0U);
    EXPECT_EQ(slotHash("\xFF\xFF\xFF\xFF"), 0x76293B50U);
    EXPECT_EQ(slotHash("\x21\x43\x65"), 0x7E4A8634U);
    EXPECT_EQ(slotHash("The quick brown fox jumps over the lazy dog"), 0x2E4FF723U);
}

TEST(AttributeTable, EnumeratesBySlot) {
    EXPECT_EQ(slotOrderOf({"href", "id", "class", "type", "style", "src"}),
              "src style type class id href ");
    // The empty name and "src" share slot 0; whichever came first has it, even when set again.
    EXPECT_EQ(slotOrderOf({"src", "", "src"}), "src  ");
    EXPECT_EQ(slotOrderOf({"", "src", ""}), " src ");
}

TEST(AttributeTable, GrowsAsThe44thNameIsAdded) {
    std::vector<std::string> names;
    names.reserve(45);
    for (int i = 0; i < 43; ++i) {
        names.push_back(concat({"a", std::to_string(i)}));
    }
    // This is the 44th setting but only the 43rd distinct name, as a0 is there already, so the
    // table must not grow yet.
    names.emplace_back("a0");
    EXPECT_EQ(slotOrderOf(names),
              "a21 a31 a16 a10 a4 a6 a12 a22 a39 a14 a19 a35 a42 a32 a3 a33 a30 a13 a7 a17 a25 a37 "
              "a41 a11 a5 a18 a29 a24 a28 a40 a0 a38 a8 a36 a9 a15 a2 a1 a20 a26 a27 a34 a23 ");
    // Now there are 44 distinct names, and the larger table puts them in a different order.
    names.emplace_back("a43");
    EXPECT_EQ(
        slotOrderOf(names),
        "a16 a6 a19 a42 a32 a3 a30 a13 a7 a25 a41 a24 a28 a0 a36 a2 a43 a27 a21 a31 a10 a4 a12 a22 "
        "a39 a14 a35 a33 a17 a37 a11 a5 a18 a29 a40 a38 a8 a9 a15 a20 a1 a26 a34 a23 ");
}

TEST(AttributeTable, NameSetTwiceHasItsLastValueAndCaseMatters) {
    const std::vector<Attribute> settings{{"id", "1"}, {"id", ""}};
    // An empty value is still a value: the lookup gives an empty string here and nullopt for a
    // name that is not there.
    EXPECT_EQ(lookUp({settings}, "id"), "");
    EXPECT_EQ(lookUp({settings}, "Id"), std::nullopt);
    EXPECT_EQ(inSlotOrder({settings}), std::vector{settings.back()});
}

}  // namespace
