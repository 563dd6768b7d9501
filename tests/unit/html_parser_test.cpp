/*
 * Checks which tree the parser builds, above all from markup with missing or mismatched end tags.
 * Each page is parsed and its tree written as one line by appendShape, which calls itself for the
 * children, and that line is compared with the expected shape. Attributes do not show in a shape
 * and have a test of their own.
 */
#include <gtest/gtest.h>

#include "platform/html/parser.h"
#include "platform/runtime/text.h"

namespace {

/// The shape of a tree, such as: p('text' b() comment'text')
void appendShape(std::string& out, const HtmlNode& node) {
    // The document node is an element by kind, so it needs no case of its own and comes out as
    // document(...).
    if (node.kind == HtmlNodeKind::element) {
        out += concat({node.text, "("});
        appendJoined(out, node.children, " ", appendShape);
        out += ")";
    } else {
        // Comments and CDATA get a prefix; a text stays bare, which keeps the common case short.
        out += node.kind == HtmlNodeKind::comment ? "comment" : "";
        out += node.kind == HtmlNodeKind::cdata ? "cdata" : "";
        out += concat({"'", node.text, "'"});
    }
}

struct Case {
    const char* name;
    const char* page;
    const char* shape;
};

void expectShapes(std::initializer_list<Case> cases) {
    for (const Case& row : cases) {
        std::string shape;
        // The temporary that owns the tree lives until the end of this statement, long enough for
        // the shape to be written.
        appendShape(shape, *parseHtml(row.page));
        EXPECT_EQ(shape, row.shape) << row.name;
    }
}

TEST(HtmlParser, RootIsTheOnlyNodeOrTheDocument) {
    // A document node appears only when there is not exactly one top-level node. Empty input thus
    // gives document(), and a single line break after the html element is enough to wrap both.
    expectShapes({
        {"nothing", "", "document()"},
        {"a text", "hello", "'hello'"},
        {"a comment", "<!--a-->", "comment'a'"},
        {"what makes no node", "<!DOCTYPE html><?a?>&no;</p><html></html>", "html()"},
        {"a line break after it", "<!DOCTYPE html><html></html>\n", "document(html() '\n')"},
    });
}

TEST(HtmlParser, Content) {
    expectShapes({
        {"a node for each token", "<p> a &amp;<![CDATA[b]]><!---->",
         "p(' ' 'a ' '&' cdata'b' comment'')"},
        {"tags ignore case", "<DIV><b>a</B>b</diV>", "div(b('a') 'b')"},
        {"script is markup", "<script>a < b '<b>x</b>'</script>",
         "script('a ' '<' ' ' 'b '' b('x') ''')"},
        {"void tags", "<p><br>a<BR></br>b<hr/><img src=a/>c</p>",
         "p(br() 'a' br() 'b' hr() img() 'c')"},
        {"every void tag",
         "<area><base><basefont><br><col><frame><hr><img><isindex><link><meta><param><source><wbr>"
         "a",
         "document(area() base() basefont() br() col() frame() hr() img() isindex() link() meta() "
         "param() source() wbr() 'a')"},
        {"not void", "<embed><track><input>a", "embed(track(input('a')))"},
        {"self-closing", "<p><div/>a</p>", "p(div() 'a')"},
    });
}

TEST(HtmlParser, ImpliedEnds) {
    // The open element decides which start tags end it, and the question then passes to its
    // parent. In the items row the second li ends the p and after it the first li. Inside b
    // nothing ends, so the inner p nests although an outer p is open.
    expectShapes({
        {"paragraphs", "<p>a<P>b<input>c<option>d<dd>",
         "document(p('a') p('b') input('c') option('d') dd())"},
        {"items", "<ul><li>a<p>b<li>c<dt><dd></ul>", "ul(li('a' p('b')) li('c') dt() dd())"},
        {"only the open element's list counts", "<p><b><p>a", "p(b(p('a')))"},
        {"option groups", "<optgroup><optgroup><option>",
         "document(optgroup() optgroup() option())"},
        {"table", "<table><tr><td>1<td>2<th>3<tr><td>4<thead></thead><td>5<tfoot>",
         "table(tr(td('1') td('2') th('3')) tr(td('4') thead() td('5') tfoot()))"},
    });
}

TEST(HtmlParser, MismatchRecovery) {
    // After a wrong end tag, further end tags and blanks are skipped. If the element's own end tag
    // turns up, it closes normally; any other token is lost and the element ends there. In the br
    // row, br is lost but the end tag of its self-closing form remains, so p meets a wrong end tag
    // in turn, loses the text a and ends before u.
    expectShapes({
        {"finds the own end tag", "<p><b>a</i> </u>\n</b>c</p>", "p(b('a') 'c')"},
        {"loses a text", "<div>a</span>b</div>c", "document(div('a') 'c')"},
        {"loses a start tag", "<div><input a=b></div><p c=d>x</p>", "div(input() 'x')"},
        {"leaves a lost tag's end tag", "<p><b></i><br/>a<u>", "document(p(b()) u())"},
        {"loses only an error token", "<p><b></>a</p>", "p(b() 'a')"},
        {"loses a reference without text", "<p><b></i>&no;a</p>", "p(b() 'a')"},
        {"void tag's end tag comes late", "<p><br> </br>a<b>", "document(p(br() ' ') b())"},
    });
}

TEST(HtmlParser, OnlyAnAttributeListGivesATable) {
    const auto root = parseHtml("<a ><B CLASS=X>");
    EXPECT_EQ(root->attributes, nullptr);
    // An assertion that stops the test, because the next line dereferences the pointer. The name
    // is looked up as CLASS since attribute names keep their case, unlike tag names.
    ASSERT_NE(root->children[0].attributes, nullptr);
    EXPECT_EQ(lookUp(*root->children[0].attributes, "CLASS"), "X");
}

}  // namespace
