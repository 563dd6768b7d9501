#include "platform/html/parser.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "platform/html/tokens.h"
#include "platform/runtime/arena.h"
#include "platform/runtime/call_trace.h"
#include "platform/runtime/scan.h"
#include "platform/runtime/text.h"

namespace {

using namespace std::string_view_literals;
using Tags = std::span<const std::string_view>;

// "input" is not among them: without an end tag it takes what follows as its content.
constexpr std::array voidTags{"area"sv,  "base"sv,  "basefont"sv, "br"sv,      "col"sv,
                              "frame"sv, "hr"sv,    "img"sv,      "isindex"sv, "link"sv,
                              "meta"sv,  "param"sv, "source"sv,   "wbr"sv};

bool isOneOf(std::string_view tag, Tags tags) {
    return std::ranges::find(tags, tag) != tags.end();
}

/// The start tags that end an open element without its end tag.
Tags impliedEndsOf(std::string_view tag) {
    static constexpr std::array ofParagraph{"dd"sv, "dt"sv, "input"sv, "li"sv, "option"sv, "p"sv};
    static constexpr std::array ofItem{"dd"sv, "dt"sv, "input"sv, "li"sv, "option"sv};
    static constexpr std::array ofOptionGroup{"option"sv, "optgroup"sv};
    static constexpr std::array ofCell{"td"sv, "tfoot"sv, "th"sv, "thead"sv, "tr"sv};
    static constexpr std::array ofRow{"tr"sv};

    if (tag == "p" || tag == "input" || tag == "option") {
        return ofParagraph;
    }
    if (tag == "dd" || tag == "dt" || tag == "li") {
        return ofItem;
    }
    if (tag == "optgroup") {
        return ofOptionGroup;
    }
    if (tag == "td" || tag == "th") {
        return ofCell;
    }
    return tag == "tr" ? ofRow : Tags();
}

struct Parser {
    TokenStream stream;
    Token token{};                  ///< The next one to handle; a tag's name is in lower case.
    std::vector<HtmlNode> nodes{};  ///< The children so far of all open elements, outermost first.
};

bool hasCapitals(std::string_view name) {
    return std::ranges::any_of(name, [](char byte) { return capitals.contains(byte); });
}

void advance(Parser& parser) {
    const Call call;
    Token& token = parser.token = nextToken(parser.stream);
    const bool isTag = token.kind == TokenKind::startTag || token.kind == TokenKind::endTag;
    if (isTag && hasCapitals(token.text)) {
        token.text = parser.stream.arena.keep(lowerCased(token.text));
    }
}

bool isEndTagOf(const Token& token, std::string_view tag) {
    return token.kind == TokenKind::endTag && token.text == tag;
}

/// Consumes any token but a start tag, and adds the node that it makes, if it makes one.
void readLeaf(Parser& parser) {
    const Call call;
    const Token& token = parser.token;
    switch (token.kind) {
        case TokenKind::text:
        case TokenKind::whitespace:
        case TokenKind::characterReference:
            if (!token.text.empty()) {
                parser.nodes.push_back({HtmlNodeKind::text, token.text});
            }
            break;
        case TokenKind::comment:
            parser.nodes.push_back({HtmlNodeKind::comment, token.text});
            break;
        case TokenKind::cdata:
            parser.nodes.push_back({HtmlNodeKind::cdata, token.text});
            break;
        default:
            break;
    }
    advance(parser);
}

/// At the end tag that ends an element. If it is another element's, it goes, and so do further
/// such end tags and whitespace, and then one more token: the element's own end tag if the page is
/// lucky, and otherwise a token that is lost with all that it would have made.
void readElementEnd(Parser& parser, std::string_view tag) {
    const Call call;
    const Token& token = parser.token;
    while (token.kind == TokenKind::whitespace ||
           (token.kind == TokenKind::endTag && token.text != tag)) {
        advance(parser);
    }
    advance(parser);
}

void readElement(Parser& parser);

// Not in the call trace, so that a level of nesting counts once towards the recursion limit.
void readContent(Parser& parser, std::string_view tag) {
    const Token& token = parser.token;
    const Tags impliedEnds = impliedEndsOf(tag);
    while (token.kind != TokenKind::endTag && token.kind != TokenKind::endOfInput) {
        if (token.kind != TokenKind::startTag) {
            readLeaf(parser);
        } else if (isOneOf(token.text, impliedEnds)) {
            return;
        } else {
            readElement(parser);
        }
    }
    readElementEnd(parser, tag);
}

void readElement(Parser& parser) {
    const Call call;
    const Token startTag = parser.token;
    const std::size_t firstChild = parser.nodes.size();
    advance(parser);
    if (!isOneOf(startTag.text, voidTags)) {
        readContent(parser, startTag.text);
    } else if (isEndTagOf(parser.token, startTag.text)) {
        advance(parser);
    }
    const auto children = parser.stream.arena.keepTop(parser.nodes, firstChild);
    parser.nodes.push_back({HtmlNodeKind::element, startTag.text, startTag.attributes, children});
}

HtmlNode readDocument(std::string_view page, Arena& arena) {
    const Call call;
    Parser parser{openTokenStream(page, arena)};
    advance(parser);
    while (parser.token.kind != TokenKind::endOfInput) {
        if (parser.token.kind == TokenKind::startTag) {
            readElement(parser);
        } else {
            readLeaf(parser);
        }
    }
    if (parser.nodes.size() == 1) {
        return parser.nodes.front();
    }
    return {HtmlNodeKind::element, "document", nullptr, arena.keepTop(parser.nodes, 0)};
}

}  // namespace

std::shared_ptr<const HtmlNode> parseHtml(std::string page) {
    const Call call;
    return readTree(std::move(page), readDocument);
}
