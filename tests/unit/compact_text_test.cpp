/*
 * Checks the text that appendCompactText writes for floats and strings, down to the last digit and
 * escape, by way of a helper that starts from an empty string.
 */
#include "platform/json/compact_text.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

using namespace std::string_view_literals;

std::string compactText(const JsonValue& value) {
    std::string text;
    appendCompactText(text, value);
    return text;
}

TEST(CompactText, FloatsHaveSixteenDigitsAndNeverLookLikeIntegers) {
    // Sixteen significant digits turn 0.30000000000000004 into 0.3. Plain notation gets a ".0"
    // when no fraction is left; from 1e16 upwards and below 0.0001 the exponent marks the float
    // instead. The sign of a NaN is dropped.
    const std::pair<double, const char*> cases[] = {
        {-100.0, "-100.0"},
        {1e15, "1000000000000000.0"},
        {1e16, "1e+16"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {0.30000000000000004, "0.3"},
        {1.0 / 3, "0.3333333333333333"},
        {std::numeric_limits<double>::lowest(), "-1.797693134862316e+308"},
        {-std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(compactText({number}), expected);
    }
}

TEST(CompactText, NamesAndStringsAreEscapedAlike) {
    // The sv suffix is needed because the string begins with a zero byte.
    const std::array members{
        JsonMember{"\"\\\n", {JsonString{"\0\a\b\t\v\f\r\x0E\x1F/'\x7F\xC3"sv}}}};
    EXPECT_EQ(compactText({JsonObject(members)}),
              R"({"\"\\\n":"\u0000\u0007\b\t\u000b\f\r\u000E\u001F/')"
              "\x7F\xC3\"}");
}

}  // namespace
