/*
 * Checks what the program prints for a given page. The tests serve pages from a local server, run
 * the binary and compare its output, error report and exit status. A full run prints progress
 * lines, then a descriptor line and trace for each of two rules, and last the walk over the JSON
 * that the second rule found. `walkIn` cuts away all but the walk, so that it can be compared by
 * itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/runtime/text.h"
#include "tests/program/program.h"
#include "tests/support.h"

namespace {

using testing::EndsWith;

// Printed before the trace of its rule. The newline stands in an ordinary literal, because a raw
// one would keep the backslash.
const std::string firstRuleLine =
    R"(descriptor 0 content: (name: "test", html_tag: "p", html_context_tag: "div", )"
    R"(html_context_attrs: "class", html_context_key: "css-19re50j", contains_string: "", )"
    R"(aattrs: "class", attrs_key: "css-svet6u", content: @[], getInline: false))"
    "\n";
const std::string secondRuleLine =
    R"(descriptor 1 content: (name: "script-json", html_tag: "", html_context_tag: "script", )"
    R"(html_context_attrs: "type", html_context_key: "application/json", contains_string: "", )"
    R"(aattrs: "", attrs_key: "", content: @[], getInline: false))"
    "\n";

// One comparison covers the whole output, so an extra or missing byte anywhere fails. The key
// `css-19re50j` matches the class `css-19re50j x`, so it need not be the whole attribute value.
// The second rule has an empty html_tag and hands on the whole script text, which is then walked.
TEST(Output, AWholeRun) {
    const Outcome outcome =
        runAgainst({ok(R"(<div class="css-19re50j x"><p class="css-svet6u">Hi</p></div>)"
                       R"(<script type="application/json">{"a":{"b":[1]}}</script>)")});
    EXPECT_EQ(outcome.out, progressLines + "###########\n" + firstRuleLine +
                               "1\n"
                               "1\n"
                               "c.attrs[key]: css-19re50j x\n"
                               "context_key_ MATCH\n"
                               "found key [class] in : <p class=\"css-svet6u\">Hi</p>\n"
                               "value: css-svet6u\n"
                               "KEY_MATCH\n" +
                               secondRuleLine +
                               "1\n"
                               "1\n"
                               "c.attrs[key]: application/json\n"
                               "context_key_ MATCH\n"
                               "No html_tag specified, return whole context as string\n"
                               "|H-a\n"
                               "childs: \n"
                               ", b [JArray] \n"
                               "Array Elements: @[1]\n"
                               "Array Length1\n"
                               "WWWWWWWWWWWWWWW\n"
                               "array_node_len: 0 ,subkind: JIntmainkind: JArray\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.exitStatus, 0);
}

TEST(Output, TheWalk) {
    // Members of the root are not listed, so `{"a":1}` prints nothing. A nested object prints its
    // path and its members, and only then are its containers walked in order: `a` lists x, n, y
    // and e, and after that come the array n, `|H-a-y` and `|H-a-e`. In the clean-up row, both
    // occurrences of `\",by = r"` have to vanish before parsing, which leaves `{"a  b":{}}` with
    // two spaces.
    const struct {
        const char* name;
        const char* json;
        // In array lines, array_node_len is 0 for a scalar and the length for a container, as 2
        // for `[2.5, true]`. An empty array prints its header as a member, but not as an element
        // or as the root.
        const char* walk;
    } cases[] = {
        {"objects", R"({"a":{"x":1,"n":[true],"y":{"z":null},"e":{}}})",
         "|H-a\n"
         "childs: \n"
         ", x [JInt] \n"
         ", n [JArray] \n"
         ", y [JObject] \n"
         ", e [JObject] \n"
         "Array Elements: @[true]\n"
         "Array Length1\n"
         "WWWWWWWWWWWWWWW\n"
         "array_node_len: 0 ,subkind: JBoolmainkind: JArray\n"
         "|H-a-y\n"
         "childs: \n"
         ", z [JNull] \n"
         "|H-a-e\n"
         "childs: \n"},
        {"arrays", R"([7, "a\"b", [2.5, true], {"k": {"n": null}}, []])",
         "Array Elements: @[7, \"a\\\"b\", [2.5,true], {\"k\":{\"n\":null}}, []]\n"
         "Array Length5\n"
         "WWWWWWWWWWWWWWW\n"
         "array_node_len: 0 ,subkind: JIntmainkind: JArray\n"
         "array_node_len: 0 ,subkind: JStringmainkind: JArray\n"
         "array_node_len: 2 ,subkind: JArraymainkind: JArray\n"
         "Array Elements: @[2.5, true]\n"
         "Array Length2\n"
         "WWWWWWWWWWWWWWW\n"
         "array_node_len: 0 ,subkind: JFloatmainkind: JArray\n"
         "array_node_len: 0 ,subkind: JBoolmainkind: JArray\n"
         "array_node_len: 1 ,subkind: JObjectmainkind: JArray\n"
         "|H-[7,\"a\\\"b\",[2.5,true],{\"k\":{\"n\":null}},[]]-k\n"
         "childs: \n"
         ", n [JNull] \n"
         "array_node_len: 0 ,subkind: JArraymainkind: JArray\n"},
        {"a path holds every enclosing array", R"([[{"k":{"n":1}}]])",
         "Array Elements: @[[{\"k\":{\"n\":1}}]]\n"
         "Array Length1\n"
         "WWWWWWWWWWWWWWW\n"
         "array_node_len: 1 ,subkind: JArraymainkind: JArray\n"
         "Array Elements: @[{\"k\":{\"n\":1}}]\n"
         "Array Length1\n"
         "WWWWWWWWWWWWWWW\n"
         "array_node_len: 1 ,subkind: JObjectmainkind: JArray\n"
         "|H-[[{\"k\":{\"n\":1}}]]-[{\"k\":{\"n\":1}}]-k\n"
         "childs: \n"
         ", n [JInt] \n"},
        {"an empty array as a member, and names unescaped", R"({"b":[],"":{"\"\n":-}})",
         "Array Elements: @[]\n"
         "Array Length0\n"
         "WWWWWWWWWWWWWWW\n"
         "|H-\n"
         "childs: \n"
         ", \"\n [JString] \n"},
        {"the clean-up", R"({"a \",by = r" b":{}\",by = r"})", "|H-a  b\nchilds: \n"},
        {"only the first script", R"({"a":1}</script><script type=application/json>[1])", ""},
        {"an empty root", "[]", ""},
        {"a scalar root", R"("text")", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const Outcome outcome = runAgainst({ok(pageWith(row.json))});
        // `walkIn` gives a placeholder when the trace did not end, so a row that expects an empty
        // walk cannot pass on a run that stopped early.
        EXPECT_EQ(walkIn(outcome), row.walk);
        EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    }
}

TEST(Output, AFailureKeepsWhatWasPrintedAndStillClosesTheConnection) {
    // The rows fail later and later: before the first rule, in its search, after both rules, and
    // in the JSON text. A JSON error gives line and column, so the stray 3 in the second line of
    // the last page is reported at (2, 3).
    const struct {
        std::string page;
        std::string lastOutput;
        const char* failure;
    } cases[] = {
        {"&#99999999999;", progressLines,
         "value out of range: 99999999999 notin -2147483648 .. 2147483647 [RangeFailure]"},
        {"hello", "###########\n" + firstRuleLine,
         "the node searched must be an element, but it is a text node [AssertionFailure]"},
        {"<p>", firstRuleLine + "0\n" + secondRuleLine + "0\n" + traceEnd,
         "index out of bounds, the container is empty [IndexError]"},
        {pageWith(""), traceEnd, "input(1, 0) Error: { expected [JsonSyntaxError]"},
        {pageWith("[[1],\n2 3]"), traceEnd, "input(2, 3) Error: ] expected [JsonSyntaxError]"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.page);
        Server server({ok(row.page)});
        const Outcome outcome = runProgram();
        expectFailure(outcome, row.failure);
        EXPECT_THAT(outcome.out, EndsWith(row.lastOutput));
        // `finish` joins the server's thread, so the visit is complete when it is read, and `at`
        // throws if the program never connected.
        EXPECT_TRUE(server.finish().at(0).endedWithNotification);
    }
}

TEST(Output, LinesLongerThanTheBufferArriveWhole) {
    const std::string name = repeated("0123456789", 20'000);
    const Outcome outcome =
        runAgainst({ok(pageWith(concat({R"({")", name, R"(":{")", name, R"(":1}})"})))});
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both texts, each of about
    // 400'000 bytes.
    EXPECT_TRUE(walkIn(outcome) == concat({"|H-", name, "\nchilds: \n, ", name, " [JInt] \n"}));
}

TEST(Output, NestingOf900IsPrintedToTheEnd) {
    const std::string elements = repeated("<b>", 900) + "deep" + repeated("</b>", 900);
    const std::string objects = repeated(R"({"a":)", 900) + R"({"end":1})" + repeated("}", 900);
    // `goodPage` follows the nested elements so that the second rule finds a script. Without one
    // the run would end in an index error, as the page `<p>` does.
    const std::pair<std::string, const char*> cases[] = {
        {"<div class=css-19re50j><p class=css-svet6u>" + elements + "</p></div>" + goodPage,
         "<b>deep</b>"},
        {pageWith(objects), ", end [JInt] \n"},
        {pageWith(repeated("[", 900) + "1" + repeated("]", 900)), "JIntmainkind"},
    };
    for (const auto& [page, innermost] : cases) {
        const Outcome outcome = runAgainst({ok(page)});
        EXPECT_NE(outcome.out.find(innermost), std::string::npos) << innermost;
        EXPECT_EQ(outcome.exitStatus, 0) << innermost;
    }
}

TEST(Output, DeeperNestingEndsAtTheRecursionLimit) {
    for (const std::string& page :
         {repeated("<b>", 1'000'000), pageWith(repeated("[", 1001) + repeated("]", 1001)),
          pageWith(repeated(R"({"a":)", 1001) + "1" + repeated("}", 1001))}) {
        const Outcome outcome = runAgainst({ok(page)});
        EXPECT_THAT(outcome.err, EndsWith("\nError: the limit of 2000 nested calls was reached\n"));
        // These are 2000 lines before the last one and the error line itself.
        EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 2001);
        EXPECT_EQ(outcome.exitStatus, 1);
    }
}

}  // namespace
