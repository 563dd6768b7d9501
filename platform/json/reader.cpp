/*
 * Builds the tree by recursive descent with one token of lookahead. The functions that read a
 * value, a member or a container start with its first token as the current one and leave the token
 * behind it as the current one. All open containers share the two stacks in Reader: each notes the
 * size at its start, and at its end moves what lies above that mark into the arena. The first
 * syntax error ends the reading.
 */
#include "platform/json/reader.h"

#include <utility>
#include <vector>

#include "platform/json/tokens.h"
#include "platform/runtime/arena.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/scan.h"
#include "platform/runtime/text.h"

namespace {

using Kind = JsonTokenKind;

// Depth counts from 0 at the root, so depths 0 to 1,000 are allowed.
constexpr int deepestContainer = 1000;

struct Reader {
    // The whole text, needed only to work out the place of an error.
    std::string_view text;
    JsonTokenStream tokens;
    // What has been read so far of all open containers, outermost first.
    std::vector<JsonMember> members{};
    std::vector<JsonValue> elements{};
};

/// Lines are counted only here, so that a sound text does not pay for them.
[[noreturn]] void failExpecting(const Reader& reader, std::string_view expected,
                                CallSite site = CallSite::here()) {
    std::string_view read = takenBetween(reader.text, reader.tokens.rest);
    std::size_t line = 1;
    // The column is the number of bytes in the last line up to the end of the current token. For
    // "{", a line feed and "1", the place is (2, 1).
    std::size_t column = takeWhile(read, lineBytes).size();
    // The pair must be tried first, or CR LF would count as two lines.
    while (skip(read, "\r\n") || skip(read, '\r') || skip(read, '\n')) {
        ++line;
        column = takeWhile(read, lineBytes).size();
    }
    fail(FailureKind::jsonSyntax,
         concat({"input(", std::to_string(line), ", ", std::to_string(column),
                 ") Error: ", expected, " expected"}),
         site);
}

/// Whether the current token was of that kind, and is now passed.
bool accept(Reader& reader, Kind kind) {
    const bool fits = reader.tokens.kind == kind;
    if (fits) {
        advance(reader.tokens);
    }
    return fits;
}

void expect(Reader& reader, Kind kind, std::string_view expected) {
    if (!accept(reader, kind)) {
        failExpecting(reader, expected);
    }
}

// Of the functions that recurse, only `readObject` and `readArray` are in the call trace: with two
// calls for each level, the recursion limit would come before the deepest container allowed.
JsonValue readValue(Reader& reader, int depth);

JsonMember readMember(Reader& reader, int depth) {
    if (reader.tokens.kind != Kind::string) {
        failExpecting(reader, "string literal as key");
    }
    // Copied out before advancing, because the next scalar token replaces the value in the stream.
    const std::string_view name = std::get<JsonString>(reader.tokens.value.payload).text;
    advance(reader.tokens);
    expect(reader, Kind::colon, ":");
    return {name, readValue(reader, depth)};
}

JsonObject readObject(Reader& reader, int depth) {
    const Call call;
    // Checked before the bracket is passed, so the error is placed just behind the bracket that
    // goes too deep.
    if (depth > deepestContainer) {
        failExpecting(reader, "}");
    }
    advance(reader.tokens);
    std::vector<JsonMember>& members = reader.members;
    const std::size_t first = members.size();
    while (reader.tokens.kind != Kind::objectEnd) {
        // A nested object puts its members on the same stack, but has taken them off again by the
        // time this push happens. The members of one object therefore lie side by side from first
        // on.
        members.push_back(readMember(reader, depth + 1));
        // Without a comma the object must end here. After one, the loop tests for the end again,
        // which is what allows a comma before the closing bracket.
        if (!accept(reader, Kind::comma)) {
            break;
        }
    }
    expect(reader, Kind::objectEnd, "}");
    // The merge gives the number of members that remain at the front, and the resize cuts off the
    // rest. It has to be done before the members move into the arena.
    members.resize(first + mergeRepeatedNames(std::span(members).subspan(first)));
    return reader.tokens.arena.keepTop(members, first);
}

JsonArray readArray(Reader& reader, int depth) {
    const Call call;
    if (depth > deepestContainer) {
        failExpecting(reader, "]");
    }
    advance(reader.tokens);
    const std::size_t first = reader.elements.size();
    while (reader.tokens.kind != Kind::arrayEnd) {
        // Works like the member stack: inner arrays have removed their own elements before this
        // one is added.
        reader.elements.push_back(readValue(reader, depth + 1));
        if (!accept(reader, Kind::comma)) {
            break;
        }
    }
    expect(reader, Kind::arrayEnd, "]");
    return reader.tokens.arena.keepTop(reader.elements, first);
}

JsonValue readValue(Reader& reader, int depth) {
    switch (reader.tokens.kind) {
        case Kind::string:
        case Kind::otherScalar: {
            // Copied before advancing, which may overwrite the stream's value.
            const JsonValue value = reader.tokens.value;
            advance(reader.tokens);
            return value;
        }
        case Kind::objectStart:
            return {readObject(reader, depth)};
        case Kind::arrayStart:
            return {readArray(reader, depth)};
        default:
            // Any token that cannot begin a value ends up here, the end of the text included, and
            // the message names "{" for all of them.
            failExpecting(reader, "{");
    }
}

JsonValue readRoot(std::string_view text, Arena& arena) {
    const Call call;
    // Done before the reader is set up, so that text and rest start at the same byte;
    // failExpecting measures the distance between them.
    text = readablePart(text);
    Reader reader{.text = text, .tokens = {.rest = text, .arena = arena}};
    advance(reader.tokens);
    const JsonValue root = readValue(reader, 0);
    // A second value after the root is an error, while blanks and comments there are skipped by
    // the stream.
    expect(reader, Kind::end, "EOF");
    return root;
}

}  // namespace

std::shared_ptr<const JsonValue> parseJson(std::string text) {
    const Call call;
    return readTree(std::move(text), readRoot);
}
