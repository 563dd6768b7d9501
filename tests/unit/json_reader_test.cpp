/*
 * Checks how leniently JSON is read, which values come out and where errors are reported. Accepted
 * input is parsed and written back in compact form, so one string shows values, order and nesting
 * together; strings are taken from the value directly, to keep the writer's escapes out of the
 * comparison. Rejected input must raise a failure with line, column and the expected token.
 */
#include <gtest/gtest.h>

#include "platform/json/compact_text.h"
#include "platform/json/reader.h"
#include "platform/runtime/text.h"
#include "tests/support.h"

namespace {

using namespace std::string_literals;

std::string rewritten(const std::string& text) {
    std::string compact;
    appendCompactText(compact, *parseJson(text));
    return compact;
}

// The numbers test uses name for the expected kind of value; the other tables use it as a label
// for the row.
struct Case {
    const char* name;
    std::string text;
    std::string expected;
};

TEST(JsonReader, LenientSyntax) {
    const std::string deepest = repeated("[", 1000) + "{}" + repeated("]", 1000);
    const Case cases[] = {
        {"all kinds", " [null,\ttrue,\r\nfalse,{ \"\" : [ ] }] ", R"([null,true,false,{"":[]}])"},
        {"trailing commas", R"([1,{"a":2,},])", R"([1,{"a":2}])"},
        {"comments", "//a\r[/*/ ] **/1//\n]/* open", "[1]"},
        {"byte order mark and zero byte", "\xEF\xBB\xBF[]\0]"s, "[]"},
        {"repeated name", R"({"b":1,"a":2,"\u0062":{"a":3},"B":4})",
         R"({"b":{"a":3},"a":2,"B":4})"},
        {"deepest nesting", deepest, deepest},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(rewritten(row.text), row.expected) << row.name;
    }
}

TEST(JsonReader, RepeatedNamesInALargeObject) {
    std::string text = R"({"1":"old")";
    std::string expected = R"({"1":1)";
    // Each number is written twice in a row, from 1000 down to 1. The name 1 is already in first
    // place with "old", so it only gets its new value there and is not expected again at the end.
    for (int i = 1000; i > 0; --i) {
        const std::string member = concat({",\"", std::to_string(i), "\":", std::to_string(i)});
        text += member + member;
        expected += i > 1 ? member : "";
    }
    EXPECT_EQ(rewritten(text + "}"), expected + "}");
}

TEST(JsonReader, Numbers) {
    // An integer beyond 64 bits and an incomplete number become strings that hold the number's
    // text, with a 0 added before a leading point. Exponents of any size are accepted: the value
    // becomes infinite, zero or the nearest smallest float.
    const Case cases[] = {
        {"JInt", "01", "1"},
        {"JInt", "-0", "0"},
        {"JInt", "9223372036854775807", "9223372036854775807"},
        {"JInt", "-9223372036854775808", "-9223372036854775808"},
        {"JFloat", ".5", "0.5"},
        {"JFloat", "-.", "-0.0"},
        {"JFloat", "1.", "1.0"},
        {"JFloat", "1E+2", "100.0"},
        {"JFloat", ".e1", "0.0"},
        {"JFloat", "1e999", "inf"},
        {"JFloat", "-0.001e99999999999999999999", "-inf"},
        {"JFloat", "1000e-999", "0.0"},
        {"JFloat", "3e-324", "4.940656458412465e-324"},
        {"JString", "9223372036854775808", "9223372036854775808"},
        {"JString", "-", "-"},
        {"JString", "1e", "1e"},
        {"JString", "1e+", "1e+"},
        {"JString", "-e5", "-e5"},
        {"JString", "-.5e-", "-0.5e-"},
    };
    for (const Case& row : cases) {
        // The kind has to be checked separately, since number text held as a string is written
        // without quotes and looks like a number in the output.
        EXPECT_EQ(kindName(*parseJson(row.text)), row.name) << row.text;
        EXPECT_EQ(rewritten(row.text), row.expected) << row.text;
    }
}

TEST(JsonReader, Strings) {
    const Case cases[] = {
        {"escapes", R"("a\"\\\/\'\b\f\n\r\t\vz")", "a\"\\/'\b\f\n\r\t\vz"},
        {"no escape", "\"\\q\\\r\n\"", "\\q\\\r"},
        {"raw bytes", "\"\x01\xFF\n\r\r\n//\"", "\x01\xFF\n\r\r//"},
        {"code points", R"("\u0000\u00e9a\u20AC")", "\0éa€"s},
        {"surrogates", R"("\uD83D\uDE00\uDC00")", "\xF0\x9F\x98\x80\xED\xB0\x80"},
        {"broken digits end it", R"("a\u12 )", "a"},
        {"a lone high surrogate ends it", R"("a\uD83D)", "a"},
        {"a wrong second half ends it", R"("a\uD83D\u0041)", "a"},
    };
    for (const Case& row : cases) {
        const auto value = parseJson(row.text);
        EXPECT_EQ(std::get<JsonString>(value->payload).text, row.expected) << row.name;
    }
}

TEST(JsonReader, SyntaxErrors) {
    // The column is that of the last character of the token that did not fit, counted from 1: in
    // the object without a comma, "b" ends in column 10. After a broken escape the string is over,
    // so zz is the next token and ends in column 8. The depth rows go one level beyond the 1001
    // that are accepted.
    const Case cases[] = {
        {"empty", "", "(1, 0) Error: {"},
        {"no comma in an array", "[1 2]", "(1, 4) Error: ]"},
        {"no comma in an object", R"({"a":1 "b":2})", "(1, 10) Error: }"},
        {"number as name", "{1:2}", "(1, 2) Error: string literal as key"},
        {"number text as name", "{-:2}", "(1, 2) Error: string literal as key"},
        {"no colon", R"({"a" 1})", "(1, 6) Error: :"},
        {"second value", "[1] 2", "(1, 5) Error: EOF"},
        {"leading comma", "[,]", "(1, 2) Error: {"},
        {"unknown name", "[null_1]", "(1, 7) Error: {"},
        {"second point", "[1.2.3]", "(1, 6) Error: ]"},
        {"plus sign", "[+1]", "(1, 2) Error: {"},
        {"form feed", "\f1", "(1, 1) Error: {"},
        {"lone slash", "1 /", "(1, 3) Error: EOF"},
        {"unfinished string", "\"a\nb\\\0\""s, "(2, 2) Error: {"},
        {"broken escape", R"(["\u00zz"])", "(1, 8) Error: ]"},
        {"columns skip the byte order mark", "\xEF\xBB\xBF[x]", "(1, 2) Error: {"},
        {"all line breaks count", "[\r\n\"\r\"/*\n*/,//\r\n\n x", "(6, 2) Error: {"},
        {"arrays too deep", repeated("[", 1002), "(1, 1002) Error: ]"},
        {"object too deep", repeated("[", 1001) + "{}", "(1, 1002) Error: }"},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(failureOf([&] { parseJson(row.text); }),
                  "input" + row.expected + " expected [JsonSyntaxError]")
            << row.name;
    }
}

}  // namespace
