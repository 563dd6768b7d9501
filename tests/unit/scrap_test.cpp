/*
 * Checks how rules pick text out of a page, both by the content they collect and by the trace they
 * print. A rule first selects context elements by tag, attribute and value, then looks inside them
 * for html_tag, or takes their whole text when it names none. getEntryFromHtml changes the rules
 * it is given, so the tests run it on a list of their own and look at the content afterwards.
 */
#include "scrap.h"

#include <gtest/gtest.h>

#include "platform/html/parser.h"

namespace {

using namespace std::string_literals;

std::string traceOf(RuleList& rules, const char* page) {
    const auto root = parseHtml(page);
    // The capture surrounds only the run itself, so nothing printed while the page is parsed could
    // get into the trace.
    testing::internal::CaptureStdout();
    getEntryFromHtml(rules, *root);
    return testing::internal::GetCapturedStdout();
}

struct Case {
    const char* name;
    Descriptor rule;
    std::string trace;  ///< After the rule's first line.
    std::vector<std::string> content;
};

void expectRuns(const char* page, std::initializer_list<Case> cases) {
    for (const Case& row : cases) {
        RuleList rules{row.rule};
        // The first line is built from the untouched row, as the rule in the list has gained
        // content by the end of the run while the trace shows it as it was at the start.
        EXPECT_EQ(traceOf(rules, page),
                  "descriptor 0 content: " + textForm(row.rule) + "\n" + row.trace)
            << row.name;
        EXPECT_EQ(rules[0].content, row.content) << row.name;
    }
}

TEST(Scrap, AppendLeavesANewRuleBehind) {
    // Has getInline set on purpose: an ordinary move leaves a bool as it was, so only an explicit
    // reset makes the source equal to a new rule.
    const Descriptor original{.name = "a", .content = {"b"}, .getInline = true};
    Descriptor rule = original;
    RuleList rules(1);
    append(rules, std::move(rule));
    EXPECT_EQ(rules, (RuleList{{}, original}));
    EXPECT_EQ(rule, Descriptor{});  // NOLINT(bugprone-use-after-move): that is what is promised.
}

TEST(Scrap, TextForm) {
    // The members are filled by position, so the numbers show which one is printed under which
    // name. The third content string starts with a zero byte and needs the s suffix.
    const Descriptor rule{
        "1", "2",     "3",
        "4", "5",     "6",
        "7", "\"'\\", {"", "\a\b\t\n\v\f\r\x1B", "\0\x06\x0E\x1A\x1F ~\x7F\x80é"s},
        true};
    // Control characters without a short escape come out as \x and two capital hexadecimal digits,
    // while 0x7F and the bytes above it pass unchanged.
    EXPECT_EQ(textForm(rule),
              R"((name: "1", html_tag: "2", html_context_tag: "3", html_context_attrs: "4", )"
              R"(html_context_key: "5", contains_string: "6", aattrs: "7", attrs_key: "\"\'\\", )"
              R"(content: @["", "\a\b\t\n\v\f\r\e", "\x00\x06\x0E\x1A\x1F ~\x7F)"
              "\x80é\"], getInline: true)");
}

TEST(Scrap, ContextSelection) {
    const std::string whole = "No html_tag specified, return whole context as string\n";
    // The 5 counts the candidates; the number before each one is that of its child nodes. The
    // first i has none and no attributes, and the second has the attribute K, which is not k.
    const std::string firstLines =
        "5\n0\nno attributes on this tag\n1\nc.attrs does not have the key: k\n";
    // The third i has four children: a blank, a comment, b and a nested i, which is a candidate as
    // well and adds its own c. A value matches when it contains the key in the same case, so axa
    // matches x but X does not.
    expectRuns(
        "<i></i><i K=x>a</i><i k=axa> <!---->b<i k>c</i></i><i k=X>d</i>",
        {
            {"by tag; the key is not looked at",
             {.html_context_tag = "i", .html_context_key = "x"},
             whole,
             {"", "a", " bc", "c", "d"}},
            {"by attribute",
             {.html_context_tag = "i", .html_context_attrs = "k"},
             firstLines + "4\nc.attrs[key]: axa\n1\nc.attrs[key]: \n1\nc.attrs[key]: X\n" + whole,
             {" bc", "c", "d"}},
            {"by value",
             {.html_context_tag = "i", .html_context_attrs = "k", .html_context_key = "x"},
             firstLines +
                 "4\nc.attrs[key]: axa\ncontext_key_ MATCH\n"
                 "1\nc.attrs[key]: \nkey does NOT match\n"
                 "1\nc.attrs[key]: X\nkey does NOT match\n" +
                 whole,
             {" bc"}},
            {"no candidate",
             {.html_context_tag = "u", .html_context_attrs = "k"},
             "0\n" + whole,
             {}},
        });
}

TEST(Scrap, TextCollection) {
    // Fixes the tags, so that the rows differ only in the three conditions. The last b of the page
    // lies outside the p and must not turn up in any row.
    const auto rule = [](const char* aattrs, const char* containsString, const char* attrsKey) {
        return Descriptor{.html_tag = "b",
                          .html_context_tag = "p",
                          .contains_string = containsString,
                          .aattrs = aattrs,
                          .attrs_key = attrsKey};
    };
    const std::string first = "found key [k] in : <b k=\"axa\">one</b>\nvalue: axa\n";
    const std::string second = "found key [k] in : <b k=\"\">two</b>\nvalue: \n";
    // With a text to look for, the attribute's value no longer counts: "two" is taken for its w
    // although its value is empty, and "one" is passed over although axa contains x. The b with
    // tWo lacks the attribute k, so it is traced only when the inner text is tested alone. With
    // neither attribute nor text given, nothing is collected.
    expectRuns("<p><b></b><b j=x>tWo</b><b k=axa>one</b><b k>two</b></p><b k=x>outside</b>",
               {
                   {"inner text decides before the value",
                    rule("k", "w", "x"),
                    first + " and string(innerText): one\n" + second +
                        " and string(innerText): two\nATTRS MATCH\n",
                    {"two"}},
                   {"value decides", rule("k", "", "x"), first + "KEY_MATCH\n" + second, {"one"}},
                   {"value is collected", rule("k", "", ""), first + second, {"axa", ""}},
                   {"inner text alone",
                    rule("", "w", "x"),
                    " string(innerText): \n string(innerText): tWo\n string(innerText): one\n"
                    " string(innerText): two\nPATTERN MATCH\n",
                    {"two"}},
                   {"nothing to test", rule("", "", "x"), "", {}},
               });
}

TEST(Scrap, RulesRunInOrderUntilOneHasNoInnerTag) {
    const Descriptor inner{
        .html_tag = "b", .html_context_tag = "i", .contains_string = "a", .content = {"old"}};
    const Descriptor whole{.html_context_tag = "b"};
    // The rule in the middle names no inner tag and so ends the run; the third is there to show
    // that it is never reached.
    RuleList rules{inner, whole, inner};
    // The root is no context element, and the two nested ones both hold the inner element.
    const std::string match = " string(innerText): a\nPATTERN MATCH\n";
    EXPECT_EQ(traceOf(rules, "<i><i><i><b>a"),
              "descriptor 0 content: " + textForm(inner) + "\n" + match + match +
                  "descriptor 1 content: " + textForm(whole) +
                  "\nNo html_tag specified, return whole context as string\n");
    // Results are added behind content that is already there, and an element found through two
    // contexts is added twice.
    EXPECT_EQ(rules[0].content, (std::vector{"old"s, "a"s, "a"s}));
    EXPECT_EQ(rules[1].content, std::vector{"a"s});
    EXPECT_EQ(rules[2], inner);
}

}  // namespace
