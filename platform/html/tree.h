// The element tree and its queries. No query changes a node; those that descend the tree end the
// run at the recursion limit when it is too deep.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/html/attribute_table.h"

enum class HtmlNodeKind {
    text,
    verbatimText,  ///< Written back without escaping.
    element,
    cdata,
    entity,  ///< A character reference by its bare name.
    comment,
};

/// One node. It owns nothing: what it points to lives as long as the root from `parseHtml`.
struct HtmlNode {
    HtmlNodeKind kind = HtmlNodeKind::text;
    std::string_view text{};                     ///< For an element, its tag.
    const AttributeTable* attributes = nullptr;  ///< Null for an element written without any.
    std::span<const HtmlNode> children{};        ///< Of every kind; only an element has any.
};

using ElementList = std::vector<const HtmlNode*>;

/// The elements below `element` whose tag is exactly `tag`, in document order. An assertion failure
/// when the node searched is not an element.
ElementList findByTag(const HtmlNode& element, std::string_view tag);

/// The texts of all text nodes and entity nodes in the node, in document order.
std::string innerText(const HtmlNode& node);

/// The node written back as markup. An element with text in it keeps the page's own layout; one
/// without has its child elements on indented lines.
std::string markupText(const HtmlNode& node);
