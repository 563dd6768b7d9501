/*
 * Searches a tree and writes it back as text by walking down from a node through its children in
 * document order, adding to one result as it goes. The walk that writes markup also hands down a
 * layout, from which each element works out the one for its children. Once an element has text or
 * an entity among its children, line breaks are off for everything below it.
 */
#include "platform/html/tree.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/runtime/escape.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/text.h"

namespace {

constexpr EscapeTable attributeEscapes =
    EscapeTable().with('&', "&amp;").with('<', "&lt;").with('>', "&gt;").with('"', "&quot;");
// Text escapes the apostrophe on top of what attribute values escape; those stand in double
// quotes, where an apostrophe does no harm.
constexpr EscapeTable textEscapes = attributeEscapes.with('\'', "&apos;");

std::string_view nameOf(HtmlNodeKind kind) {
    // Indexed by the value of the kind, so the names must stay in the order of HtmlNodeKind.
    constexpr std::array names{"text node",  "verbatim-text node", "element",
                               "CDATA node", "entity node",        "comment node"};
    return names.at(static_cast<std::size_t>(kind));
}

void collectByTag(const HtmlNode& element, std::string_view tag, ElementList& found) {
    const Call call;
    for (const HtmlNode& child : element.children) {
        if (child.kind == HtmlNodeKind::element) {
            if (child.text == tag) {
                // Added before its own children are searched, which gives document order. A match
                // is searched too, so a "div" inside a "div" is also found. The pointer leads into
                // the tree and is good only as long as the tree is.
                found.push_back(&child);
            }
            collectByTag(child, tag, found);
        }
    }
}

void appendInnerText(std::string& out, const HtmlNode& node) {
    const Call call;
    // Verbatim text, CDATA and comments add nothing. An entity adds its bare name, so "amp" and
    // not "&".
    if (node.kind == HtmlNodeKind::text || node.kind == HtmlNodeKind::entity) {
        out += node.text;
    }
    for (const HtmlNode& child : node.children) {
        appendInnerText(out, child);
    }
}

/// How a node is placed in the markup text.
struct Layout {
    // Zero for the node that the caller asked for, which therefore starts without a line break.
    std::size_t indent = 0;
    bool lineBreaks = true;
    // Whether the sibling just before was text; an element then follows it directly, with no space
    // put in between.
    bool afterText = false;
};

bool isText(const HtmlNode& node) {
    return node.kind == HtmlNodeKind::text || node.kind == HtmlNodeKind::verbatimText;
}

bool makesParentInline(const HtmlNode& node) {
    return isText(node) || node.kind == HtmlNodeKind::entity;
}

void appendIndentation(std::string& out, const Layout& layout) {
    if (layout.lineBreaks) {
        out += '\n';
    }
    out.append(layout.indent, ' ');
}

void appendAttributes(std::string& out, const AttributeTable& table) {
    for (const Attribute& attribute : inSlotOrder(table)) {
        out.append(" ").append(attribute.name).append("=");
        attributeEscapes.appendQuoted(out, attribute.value);
    }
}

// Declared ahead because it calls itself again by way of appendElement and appendContent.
void appendMarkup(std::string& out, const HtmlNode& node, const Layout& layout);

void appendContent(std::string& out, const HtmlNode& element, const Layout& layout) {
    // One text or entity child is enough to make the whole content inline.
    const bool isInline = std::ranges::any_of(element.children, makesParentInline);
    // At indent 2, the children of an element without text go to indent 4; those of an inline one
    // stay at 2 and get no line breaks.
    Layout childLayout{.indent = isInline ? layout.indent : layout.indent + 2,
                       .lineBreaks = layout.lineBreaks && !isInline};
    for (const HtmlNode& child : element.children) {
        appendMarkup(out, child, childLayout);
        // Set after the child is written, so that it describes the previous sibling for the next
        // one.
        childLayout.afterText = isText(child);
    }
    // After inline content the end tag follows at once, as whitespace put there would become part
    // of the text.
    if (!isInline) {
        appendIndentation(out, layout);
    }
}

void appendElement(std::string& out, const HtmlNode& element, const Layout& layout) {
    const Call call;
    // A "div" that holds a "p" with the text "a" gives "<div>", then "<p>a</p>" on a new line
    // after two spaces, then "</div>" on a line of its own.
    if (layout.indent > 0 && !layout.afterText) {
        appendIndentation(out, layout);
    }
    out.append("<").append(element.text);
    if (element.attributes != nullptr) {
        appendAttributes(out, *element.attributes);
    }
    // Holds for every tag, so a "p" without children is written as "<p />".
    if (element.children.empty()) {
        out += " />";
        return;
    }
    out += '>';
    appendContent(out, element, layout);
    out.append("</").append(element.text).append(">");
}

void appendMarkup(std::string& out, const HtmlNode& node, const Layout& layout) {
    switch (node.kind) {
        case HtmlNodeKind::text:
            textEscapes.append(out, node.text);
            break;
        case HtmlNodeKind::verbatimText:
            out += node.text;
            break;
        case HtmlNodeKind::element:
            appendElement(out, node, layout);
            break;
        case HtmlNodeKind::cdata:
            out.append("<![CDATA[").append(node.text).append("]]>");
            break;
        case HtmlNodeKind::entity:
            out.append("&").append(node.text).append(";");
            break;
        case HtmlNodeKind::comment:
            // The spaces are added to whatever the comment holds: the text "a" gives "<!-- a -->".
            out += "<!-- ";
            textEscapes.append(out, node.text);
            out += " -->";
            break;
    }
}

}  // namespace

ElementList findByTag(const HtmlNode& element, std::string_view tag) {
    const Call call;
    // Needs checking only here, since collectByTag goes down into elements alone.
    if (element.kind != HtmlNodeKind::element) {
        fail(FailureKind::assertion,
             concat({"the node searched must be an element, but it is a ", nameOf(element.kind)}));
    }
    ElementList found;
    collectByTag(element, tag, found);
    return found;
}

std::string innerText(const HtmlNode& node) {
    const Call call;
    std::string text;
    appendInnerText(text, node);
    return text;
}

std::string markupText(const HtmlNode& node) {
    const Call call;
    std::string text;
    appendMarkup(text, node, {});
    return text;
}
