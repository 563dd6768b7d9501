#include "platform/runtime/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, WholeWordReplace) {
    const struct {
        const char* name;
        const char* text;
        const char* word;
        const char* expected;
    } cases[] = {
        {"the whole text", "-a-", "-a-", "#"},
        {"twice in a row", "-a--a-", "-a-", "##"},
        {"between punctuation", "{-a-} -a- ", "-a-", "{#} # "},
        {"after a letter or a high byte", "x-a- \xC3-a-", "-a-", "x-a- \xC3-a-"},
        {"before an underscore or a digit", "-a-_ -a-1", "-a-", "-a-_ -a-1"},
        {"right after a rejected one", "x-a--a-", "-a-", "x-a-#"},
        {"overlapping a rejected one", "x---", "--", "x-#"},
        {"overlapping a replaced one", "---", "--", "#-"},
        {"an empty word", "a b", "", "a b"},
        {"an empty text", "", "-a-", ""},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(replaceWholeWord(row.text, row.word, "#"), row.expected) << row.name;
    }
}

TEST(Text, Utf8AtTheEdgesOfEachLength) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1FFFFF, "\xF7\xBF\xBF\xBF"},
        {0x200000, "\xF8\x88\x80\x80\x80"},
        {0x4000000, "\xFC\x84\x80\x80\x80\x80"},
        {0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF"},
    };
    for (const auto& [value, expected] : cases) {
        std::string text;
        appendUtf8(text, value);
        EXPECT_EQ(text, expected) << value;
    }
}

}  // namespace
