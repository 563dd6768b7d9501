// The tokens of a JSON text. Reading them never fails: what fits no token is an invalid one.
#pragma once

#include <string>
#include <string_view>

#include "platform/json/value.h"
#include "platform/runtime/arena.h"

enum class JsonTokenKind {
    string,
    otherScalar,  ///< A number, true, false or null.
    objectStart,
    objectEnd,
    arrayStart,
    arrayEnd,
    colon,
    comma,
    invalid,
    end,
};

/// The text and the arena must outlive the stream and the values of its tokens.
struct JsonTokenStream {
    std::string_view rest;  ///< What lies behind the current token.
    Arena& arena;
    JsonTokenKind kind = JsonTokenKind::invalid;  ///< Of the current token.
    JsonValue value{};                            ///< Of the current token, if it is a scalar.
    std::string decoded{};                        ///< Working space, kept to save allocations.
};

/// Makes the next token the current one, passing over whitespace and comments.
void advance(JsonTokenStream& stream);
