/*
 * Turns a page into tokens one at a time: the first unread bytes decide which reader takes over,
 * and each reader shortens rest, which is the only record of the position in the page. A token
 * that must come after the present one, an error or the end tag of a "/>", waits in queued and
 * goes out before anything more is read. Runs, comments and quoted values that need no change are
 * views of the page; changed ones are built in decoded and then kept in the arena.
 */
#include "platform/html/tokens.h"

#include <cstddef>
#include <utility>

#include "platform/html/character_reference.h"
#include "platform/html/names.h"
#include "platform/runtime/call_trace.h"
#include "platform/runtime/scan.h"

namespace {

using Form = CharacterReference::Form;

// Blanks inside a run belong to it; only those at its front make a whitespace token. So " a b"
// gives whitespace and then the text "a b".
constexpr ByteSet textBytes = ~ByteSet("<&");
constexpr ByteSet declarationBytes = ~ByteSet("<>");
// An "&" is let through, because readUnquotedValue decodes references after it has cut out the
// value.
constexpr ByteSet unquotedValueBytes = ~ByteSet("\t\n\f \"'<=>`");
constexpr ByteSet literalValueBytes = ~(blanks | ByteSet("&"));

// There is one slot, so two faults in the same token, such as a processing instruction with
// neither name nor end, still give one error.
void noteFault(TokenStream& stream) {
    stream.queued = Token{TokenKind::error};
}

/// The text with CR LF and lone CR turned into LF.
std::string_view withLineFeeds(TokenStream& stream, std::string_view text) {
    if (text.find('\r') == std::string_view::npos) {
        return text;
    }
    stream.decoded = takeUntil(text, '\r');
    // Each turn takes one line end, with its LF if it has one: "a", CR, LF, CR, "b" becomes "a",
    // LF, LF, "b".
    while (skip(text, '\r')) {
        skip(text, '\n');
        stream.decoded += '\n';
        stream.decoded += takeUntil(text, '\r');
    }
    // The token must not point into decoded, which the next text to be changed overwrites.
    return stream.arena.keep(stream.decoded);
}

// nextToken has already seen that the first byte fits, so the run is never empty and reading
// always moves on.
Token readRun(TokenStream& stream, TokenKind kind, const ByteSet& bytes) {
    return {kind, withLineFeeds(stream, takeWhile(stream.rest, bytes))};
}

Token readReference(TokenStream& stream) {
    const Call call;
    const CharacterReference reference = takeCharacterReference(stream.rest);
    if (reference.form == Form::strayAmpersand) {
        noteFault(stream);
        return {TokenKind::text, "&"};
    }
    if (reference.form == Form::unknownName) {
        return {TokenKind::characterReference};
    }
    return {TokenKind::characterReference, stream.arena.keep(reference.text)};
}

/// Takes everything up to and including `end`, and gives what stood before it.
std::string_view readThrough(TokenStream& stream, std::string_view end) {
    const std::string_view text = takeUntil(stream.rest, end);
    // Without the end mark, the text is all the rest of the page, and an error follows it.
    if (!skip(stream.rest, end)) {
        noteFault(stream);
    }
    return text;
}

Token readComment(TokenStream& stream) {
    return {TokenKind::comment, withLineFeeds(stream, readThrough(stream, "-->"))};
}

Token readCdata(TokenStream& stream) {
    return {TokenKind::cdata, withLineFeeds(stream, readThrough(stream, "]]>"))};
}

Token readProcessingInstruction(TokenStream& stream) {
    // A missing name does not stop the reading: everything up to "?>" is still dropped.
    if (takeName(stream.rest).empty()) {
        noteFault(stream);
    }
    readThrough(stream, "?>");
    return {TokenKind::processingInstruction};
}

Token readDeclaration(TokenStream& stream) {
    // Starts at one for the "<" that readMarkup took. In "<!DOCTYPE a [<!ELEMENT b>]>" the count
    // goes 1, 2, 1, 0, so the inner ">" does not end the declaration.
    std::size_t openBrackets = 1;
    while (openBrackets > 0) {
        takeWhile(stream.rest, declarationBytes);
        if (skip(stream.rest, '<')) {
            ++openBrackets;
        } else if (skip(stream.rest, '>')) {
            --openBrackets;
        } else {
            // The run stops only at a bracket or at the end of the page, so here the page has
            // ended with brackets still open.
            noteFault(stream);
            break;
        }
    }
    return {TokenKind::declaration};
}

Token readEndTag(TokenStream& stream) {
    const std::string_view name = takeName(stream.rest);
    takeWhile(stream.rest, blanks);
    // Whatever stands between the name and the ">" is left for the next tokens: "</p x>" gives the
    // end tag, an error and the text "x>".
    if (!skip(stream.rest, '>') || name.empty()) {
        noteFault(stream);
    }
    return {TokenKind::endTag, name};
}

/// An attribute's value, and whether the attribute list may go on after it.
struct Value {
    std::string_view text;
    bool isSound;
};

/// Moves the reference at the front of a value into `out`; false when it is a fault.
bool decodeReference(std::string_view& written, std::string& out) {
    const Call call;
    const CharacterReference reference = takeCharacterReference(written);
    out += reference.text;
    return reference.form != Form::strayAmpersand;
}

/// Whether a quoted value stands for itself: no reference, and no blanks that would be folded.
bool isLiteral(std::string_view written) {
    // Works on its own copy of the view. "a b" passes, but "a  b" and "a " do not, as nothing
    // literal follows a space, nor does a value with a tab, which would have to become a space.
    takeWhile(written, literalValueBytes);
    while (skip(written, ' ')) {
        if (takeWhile(written, literalValueBytes).empty()) {
            return false;
        }
    }
    return written.empty();
}

Value readQuotedValue(TokenStream& stream) {
    const Call call;
    const char quote = take(stream.rest, 1).front();
    // If the closing quote is missing, the value runs to the end of the page and is not sound.
    std::string_view written = takeUntil(stream.rest, quote);
    bool isSound = skip(stream.rest, quote);
    if (isLiteral(written)) {
        return {written, isSound};
    }
    stream.decoded.clear();
    // Blanks at the front are folded but not dropped: the value " a   b " becomes " a b".
    while (!written.empty()) {
        // A run of blanks becomes one blank, but nothing at the end of the value.
        if (!takeWhile(written, blanks).empty() && !written.empty()) {
            stream.decoded += ' ';
        }
        stream.decoded += takeWhile(written, literalValueBytes);
        // A stray "&" does not cut the value short. The rest is still decoded, and the fault only
        // ends the attribute list afterwards.
        if (written.starts_with('&') && !decodeReference(written, stream.decoded)) {
            isSound = false;
        }
    }
    return {stream.arena.keep(stream.decoded), isSound};
}

Value readUnquotedValue(TokenStream& stream) {
    const Call call;
    std::string_view written = takeWhile(stream.rest, unquotedValueBytes);
    // An empty value is a fault, so in "<a b=>" the list ends before the ">", which is then read
    // as text.
    bool isSound = !written.empty();
    // This leaves written either empty or at an "&", and so does the end of each turn below, as
    // decodeReference needs.
    stream.decoded = takeUntil(written, '&');
    while (!written.empty()) {
        if (!decodeReference(written, stream.decoded)) {
            isSound = false;
        }
        stream.decoded += takeUntil(written, '&');
    }
    return {stream.arena.keep(stream.decoded), isSound};
}

/// Adds one attribute to the stream's list, also when it has a fault; false when it has one.
bool readAttribute(TokenStream& stream) {
    const Call call;
    std::string_view& rest = stream.rest;
    const std::string_view name = takeName(rest);
    // Added before anything is checked, so that a faulty attribute is kept too. The reference
    // stays valid because nothing else is added to the list until the value is set.
    Attribute& attribute = stream.attributes.emplace_back(Attribute{name, {}});
    if (name.empty()) {
        return false;
    }
    const bool hasBlank = !takeWhile(rest, blanks).empty();
    if (!skip(rest, '=')) {
        // Without a "=" the value stays empty, and the list may go on only if a blank or the
        // closing ">" comes after the name.
        return hasBlank || rest.starts_with('>');
    }
    takeWhile(rest, blanks);
    const bool isQuoted = rest.starts_with('"') || rest.starts_with('\'');
    const Value value = isQuoted ? readQuotedValue(stream) : readUnquotedValue(stream);
    attribute.value = value.text;
    takeWhile(rest, blanks);
    return value.isSound;
}

/// Takes a ">" or "/>" and says whether there was one.
bool readTagEnd(TokenStream& stream, std::string_view name) {
    if (skip(stream.rest, "/>")) {
        stream.queued = Token{TokenKind::endTag, name};
        return true;
    }
    return skip(stream.rest, '>');
}

/// Reads to the end of the start tag. A fault ends the tag too, and a stray "/" is dropped with it.
const AttributeTable* readAttributeList(TokenStream& stream, std::string_view tagName) {
    const Call call;
    bool hasMore = true;
    while (hasMore) {
        // The order counts: if the lone "/" were tried before "/>", it would take the slash, and
        // no end tag would be queued.
        hasMore = readAttribute(stream) && !readTagEnd(stream, tagName) && !skip(stream.rest, '/');
    }
    // Moves the whole list out, which leaves the working space empty for the next start tag.
    const AttributeTable table{stream.arena.keepTop(stream.attributes, 0)};
    // The token holds only a pointer, so the table itself must be in the arena as well, here as a
    // span of one.
    return stream.arena.keep(std::span(&table, 1)).data();
}

Token readStartTag(TokenStream& stream) {
    const Call call;
    const std::string_view name = takeName(stream.rest);
    takeWhile(stream.rest, blanks);
    if (startsWithName(stream.rest)) {
        return {TokenKind::startTag, name, readAttributeList(stream, name)};
    }
    // Neither an attribute nor a proper end follows, so the tag ends on the spot and an error
    // comes after it.
    if (!readTagEnd(stream, name)) {
        skip(stream.rest, '/');
        noteFault(stream);
    }
    return {TokenKind::startTag, name};
}

/// After the "<".
Token readMarkup(TokenStream& stream) {
    const Call call;
    std::string_view& rest = stream.rest;
    if (startsWithName(rest)) {
        return readStartTag(stream);
    }
    if (skip(rest, '/')) {
        return readEndTag(stream);
    }
    if (skip(rest, "!--")) {
        return readComment(stream);
    }
    if (skip(rest, "![CDATA[")) {
        return readCdata(stream);
    }
    // Must come after "!--" and "![CDATA[", which would otherwise be taken for declarations.
    if (skip(rest, '!')) {
        return readDeclaration(stream);
    }
    if (skip(rest, '?')) {
        return readProcessingInstruction(stream);
    }
    // A "<" that begins no markup is text: "a < b" gives "a ", "<", an error, whitespace and "b".
    noteFault(stream);
    return {TokenKind::text, "<"};
}

}  // namespace

TokenStream openTokenStream(std::string_view page, Arena& arena) {
    return {.rest = readablePart(page), .arena = arena};
}

Token nextToken(TokenStream& stream) {
    const Call call;
    // Comes before the test for the end of the page, so that an error or end tag due after the
    // last markup is not lost. The exchange empties the slot, so it goes out once.
    if (stream.queued) {
        return *std::exchange(stream.queued, std::nullopt);
    }
    if (stream.rest.empty()) {
        return {TokenKind::endOfInput};
    }
    if (skip(stream.rest, '<')) {
        return readMarkup(stream);
    }
    if (stream.rest.starts_with('&')) {
        return readReference(stream);
    }
    if (startsWithOneOf(stream.rest, blanks)) {
        return readRun(stream, TokenKind::whitespace, blanks);
    }
    return readRun(stream, TokenKind::text, textBytes);
}
