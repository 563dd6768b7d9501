// The tokens of a page. Any bytes are accepted: a fault in the markup ends the token as far as it
// got, and reading goes on from there. The content of script and style elements is markup too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/html/attribute_table.h"
#include "platform/runtime/arena.h"

enum class TokenKind {
    startTag,  ///< After one that ends in "/>" comes its end tag, as if it were written.
    endTag,
    text,
    whitespace,
    characterReference,
    comment,
    cdata,
    declaration,
    processingInstruction,
    error,  ///< Follows a token with a fault, unless the fault was in an attribute list.
    endOfInput,
};

/// What a token carries points into the page or into the stream's arena.
struct Token {
    TokenKind kind;
    /// A tag's name as written; the text of a run, comment or CDATA section, with every line end as
    /// LF; the bytes that a reference stands for, none for an unknown name.
    std::string_view text{};
    const AttributeTable* attributes = nullptr;  ///< Of a start tag that has an attribute list.
};

struct TokenStream {
    std::string_view rest;
    Arena& arena;
    std::optional<Token> queued{};  ///< The error token or end tag that is due next.
    // Working space, kept from one token to the next to save allocations.
    std::vector<Attribute> attributes{};
    std::string decoded{};
};

/// A stream at the start of the page. The page and the arena must outlive it and its tokens.
TokenStream openTokenStream(std::string_view page, Arena& arena);

/// The next token; the end of input for ever after the last. Fails only as a numeric character
/// reference does (see `takeCharacterReference`).
Token nextToken(TokenStream& stream);
