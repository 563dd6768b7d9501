/*
 * Checks the token stream that the HTML parser reads, for good input as well as broken. The helper
 * pulls tokens until the end of input and writes each one as its kind followed by text and
 * attributes, so a whole page is compared as one string. Broken markup gives error tokens or turns
 * into text, and the stream goes on; only a numeric reference out of range raises a failure.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/html/tokens.h"
#include "platform/runtime/text.h"
#include "tests/support.h"

namespace {

using namespace std::string_view_literals;

/// Each token as its kind and what it carries, such as: start(a)[href=x] text(y) end(a)
std::string tokensOf(std::string_view page) {
    // Indexed by the numeric value of TokenKind, so the order has to follow the enumeration. The
    // end of input has no entry, because the loop stops before it would be looked up.
    constexpr std::array kinds{"start",   "end",   "text", "space", "ref",
                               "comment", "cdata", "decl", "pi",    "error"};
    // Declared before the stream that is given it, so it is destroyed after the stream.
    Arena arena;
    TokenStream stream = openTokenStream(page, arena);
    std::string text;
    for (Token token = nextToken(stream); token.kind != TokenKind::endOfInput;
         token = nextToken(stream)) {
        text += concat({text.empty() ? "" : " ", kinds.at(static_cast<std::size_t>(token.kind))});
        // An empty text is left out along with its brackets, so a reference that could not be
        // resolved shows as a bare ref.
        text += token.text.empty() ? "" : concat({"(", token.text, ")"});
        if (token.attributes != nullptr) {
            // Goes through the settings as written, not by slot, so that order and repeated names
            // stay visible, as in [B=1][B=2].
            for (const Attribute& attribute : token.attributes->settings) {
                text += concat({"[", attribute.name, "=", attribute.value, "]"});
            }
        }
    }
    return text;
}

struct Case {
    const char* name;
    std::string_view page;
    std::string_view tokens;
};

void expectTokens(std::initializer_list<Case> cases) {
    for (const Case& row : cases) {
        EXPECT_EQ(tokensOf(row.page), row.tokens) << row.name;
    }
}

TEST(HtmlTokens, TextAndOtherContent) {
    // CR LF and a lone CR both become one line feed. In the comment row the opening takes just the
    // first four characters, so the > after it is content, and of the three closing dashes the
    // first one is content as well.
    expectTokens({
        {"blanks lead in a run of their own", "  abc  ", "space(  ) text(abc  )"},
        {"form feed is no blank", "\f a", "text(\f a)"},
        {"line ends", "\r\n\ra\r\r\nb\n\r", "space(\n\n) text(a\n\nb\n\n)"},
        {"byte order mark, only at the start", "\xEF\xBB\xBF\xEF\xBB\xBF", "text(\xEF\xBB\xBF)"},
        {"zero byte ends the input", "a\0<b>"sv, "text(a)"},
        {"comment", "<!-->a--b\r\n--->c", "comment(>a--b\n-) text(c)"},
        {"CDATA", "<![CDATA[x<&amp;\r]]]>", "cdata(x<&amp;\n])"},
        {"declaration with brackets inside", "<!DOCTYPE a [<!b>]>c", "decl text(c)"},
        {"processing instruction", "<?xml a>b?>c", "pi text(c)"},
        {"names", "<_a:B-1.\xC3\xA4\n></:x\t>", "start(_a:B-1.\xC3\xA4) end(:x)"},
        {"self-closing", "<Br /><a b='1'/>", "start(Br) end(Br) start(a)[b=1] end(a)"},
    });
}

TEST(HtmlTokens, CharacterReferences) {
    // A reference with digits does without its semicolon, while a name without one is passed on as
    // written, ampersand included. Only a small x introduces hexadecimal digits. A surrogate is
    // encoded in three bytes and the highest value in six. The row with the zero byte needs sv to
    // keep its full length.
    expectTokens({
        {"cut the text", "Bread &amp; Butter", "text(Bread ) ref(&) space( ) text(Butter)"},
        {"named", "&copy;&AMP;&apos;&AElig;&zwnj;", "ref(©) ref(&) ref(') ref(Æ) ref(\u200C)"},
        {"unknown, or two code points", "&Amp;&zz;&fjlig;", "ref ref ref"},
        {"name without semicolon", "&copy &lt-1.x=", "ref(&copy) space( ) ref(&lt-1.x) text(=)"},
        {"numeric", "&#65&#x41g&#x20aC;;", "ref(A) ref(A) text(g) ref(€) text(;)"},
        {"zero and a surrogate", "&#0;&#xD800;", "ref(\0) ref(\xED\xA0\x80)"sv},
        {"leading zeros", "&#x000000000000000000041;", "ref(A)"},
        {"the highest", "&#2147483647;", "ref(\xFD\xBF\xBF\xBF\xBF\xBF)"},
        {"no digits", "&#;&#xg&#X41;", "ref(&#) text(;) ref(&#x) text(g) ref(&#) text(X41;)"},
        {"stray", "&;a&1", "text(&) error text(a) text(&) error text(1)"},
    });
}

TEST(HtmlTokens, NumericReferenceOutOfRangeFails) {
    const std::string bounds = " notin -2147483648 .. 2147483647 [RangeFailure]";
    // 2147483648 still fits 64 bits but not the 32-bit range, whereas 9223372036854775808 is
    // already too large for a signed 64-bit number. The last row has 17 hexadecimal digits and
    // would wrap round to 0x41, a plain A, if the overflow went unnoticed. Attribute values follow
    // the same rules.
    const std::pair<const char*, std::string> cases[] = {
        {"&#2147483648;", "value out of range: 2147483648" + bounds},
        {"<a b='&#x7FFFFFFFFFFFFFFF'>", "value out of range: 9223372036854775807" + bounds},
        {"&#9223372036854775808;", "over- or underflow [OverflowFailure]"},
        {"<a b=&#x10000000000000041;>", "over- or underflow [OverflowFailure]"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(failureOf([&] { tokensOf(row.first); }), row.second);
    }
}

TEST(HtmlTokens, Attributes) {
    // In quoted values a run of blanks folds into one space and a run at the end disappears, so "
    // x \r\n y  " becomes " x y". A space written as &#32; is not folded, which leaves two in the
    // references row. Unknown references stay as written.
    expectTokens({
        {"blanks fold", "<a b='  x \r\n y  ' c=' ' d='e ' f='g\th'>",
         "start(a)[b= x y][c=][d=e][f=g h]"},
        {"the other quote, and markup", R"(<a b="'<a /b>" c='"'>)", R"(start(a)[b='<a /b>][c="])"},
        {"no blank between, and twice", "<a B='1'B = \"2\" >", "start(a)[B=1][B=2]"},
        {"without value", "<a b c><d e />", "start(a)[b=][c=] start(d)[e=] end(d)"},
        {"unquoted takes slash and CR", "<img a=1\r b=c/>", "start(img)[a=1\r][b=c/]"},
        {"references", "<a b='x &euro; &#32;&no;&lt' c=&lt;1&d>",
         "start(a)[b=x €  &no;&lt][c=<1&d]"},
    });
}

TEST(HtmlTokens, Faults) {
    // After a fault the rest of the tag is read as ordinary text, so "<a =b>" gives the start tag,
    // an error and then "=b>". Several faults within an attribute list end the list without an
    // error token. A quoted value that is never closed takes everything up to the end of input,
    // whereas unfinished comments and CDATA deliver their content first and then an error.
    expectTokens({
        {"less-than", "a < b<", "text(a ) text(<) error space( ) text(b) text(<) error"},
        {"after a tag name", "<a =b>", "start(a) error text(=b>)"},
        {"slash after a tag name", "<a/b>", "start(a) error text(b>)"},
        {"slash in a list", "<a b='1' /c>", "start(a)[b=1] text(c>)"},
        {"name directly before a slash", "<a b/>", "start(a)[b=] text(/>)"},
        {"no name", "<a b='1','c'>", "start(a)[b=1][=] text(,'c'>)"},
        {"end of input in a list", "<a b=1 ", "start(a)[b=1][=]"},
        {"empty unquoted value", "<a b= >c", "start(a)[b=] text(>c)"},
        {"unquoted value cut by =", "<a b=c=d>", "start(a)[b=c][=] text(=d>)"},
        {"ampersand in a quoted value", "<a b='c & d' e=f>g", "start(a)[b=c & d] text(e=f>g)"},
        {"ampersand in an unquoted value", "<a b=&;c >", "start(a)[b=&c] text(>)"},
        {"end tag without name", "</>a</ b>", "end error text(a) end error text(b>)"},
        {"end tag with more", "</a b>", "end(a) error text(b>)"},
        {"instruction without name", "<? a?>b", "pi error text(b)"},
        {"unfinished value", "<a b='c> ", "start(a)[b=c>]"},
        {"unfinished comment", "<!--a--", "comment(a--) error"},
        {"unfinished CDATA", "<![CDATA[a", "cdata(a) error"},
        {"unfinished instruction", "<?", "pi error"},
        {"unfinished declaration", "<!a<b>", "decl error"},
    });
}

}  // namespace
