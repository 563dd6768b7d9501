/*
 * Checks what is read out of a finished tree: the search by tag, the inner text and the markup
 * written back. Most trees come from the parser, so the expected strings also depend on its rules,
 * such as tag names in lower case. The last test builds its nodes by hand.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/html/parser.h"
#include "platform/html/tree.h"
#include "tests/support.h"

namespace {

TEST(HtmlTree, TagSearchGoesBelowTheElementInDocumentOrder) {
    const auto root = parseHtml("<div>div<div>a<b><div>b</div></b></div><div>c</div></div>");
    std::string found;
    // The root is a div too, but the search starts below it. The first hit, with the text ab,
    // contains the second, with b, and both are listed.
    for (const HtmlNode* const element : findByTag(*root, "div")) {
        found += innerText(*element) + ";";
    }
    EXPECT_EQ(found, "ab;b;c;");
    // The parser has stored the names in lower case and the search compares them exactly.
    EXPECT_TRUE(findByTag(*root, "DIV").empty());
    EXPECT_EQ(failureOf([] { findByTag(*parseHtml("<!--a-->"), "p"); }),
              "the node searched must be an element, but it is a comment node [AssertionFailure]");
}

TEST(HtmlTree, InnerTextLeavesOutCommentsAndCdata) {
    // A character reference counts as text, so &lt; contributes its character, while the comment
    // and the y in CDATA are missing.
    EXPECT_EQ(innerText(*parseHtml("<p> a<b>&lt;</b><!--x--><![CDATA[y]]>c </p>")), " a<c ");
}

TEST(HtmlTree, MarkupText) {
    // Attributes come in slot order, so class stands before id, and the id set last wins. Line
    // breaks appear only while an element holds no text; inside one that does, the spaces of the
    // indentation still come out. Comments are escaped but CDATA is not.
    const struct {
        const char* name;
        const char* page;
        const char* markup;
    } cases[] = {
        {"no children", "<p></p>", "<p />"},
        {"slot order", "<br id=1 class=2 id=3>", R"(<br class="2" id="3" />)"},
        {"escapes", R"(<a b="'&quot;<>&amp;ä">'"&lt;>&amp;ä</a>)",
         R"(<a b="'&quot;&lt;&gt;&amp;ä">&apos;&quot;&lt;&gt;&amp;ä</a>)"},
        {"no text: indented", "<ul><li>a</li><li><br></li></ul>",
         "<ul>\n  <li>a</li>\n  <li>\n    <br />\n  </li>\n</ul>"},
        {"indentation without line breaks", "<div><p>x<span><b>y</b></span><br></p></div>",
         "<div>\n  <p>x<span>    <b>y</b>  </span>  <br /></p>\n</div>"},
        {"comment and CDATA stay where they fall", "<p><!--<'--><![CDATA[<]]><br></p>",
         "<p><!-- &lt;&apos; --><![CDATA[<]]>\n  <br />\n</p>"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(markupText(*parseHtml(row.page)), row.markup) << row.name;
    }
}

TEST(HtmlTree, KindsThatTheParserNeverMakes) {
    const HtmlNode lineBreak{HtmlNodeKind::element, "br"};
    // Each line break follows a different kind of node, because the kind decides whether
    // indentation comes before the br: none after verbatim text, two spaces after an entity.
    const std::array content{HtmlNode{HtmlNodeKind::verbatimText, "<"}, lineBreak,
                             HtmlNode{HtmlNodeKind::entity, "nbsp"}, lineBreak};
    const std::array paragraph{HtmlNode{HtmlNodeKind::element, "p", nullptr, content}};
    const HtmlNode root{HtmlNodeKind::element, "div", nullptr, paragraph};
    EXPECT_EQ(markupText(root), "<div>\n  <p><<br />&nbsp;  <br /></p>\n</div>");
    // The entity contributes its bare name and the verbatim text nothing.
    EXPECT_EQ(innerText(root), "nbsp");
}

}  // namespace
