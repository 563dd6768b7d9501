#include "platform/net/http_message.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/runtime/failure.h"
#include "platform/runtime/scan.h"
#include "platform/runtime/text.h"

namespace {

constexpr std::string_view crlf = "\r\n";
constexpr ByteSet headerBlanks = blanks | ByteSet("\v\f");
constexpr std::size_t mostHeaderNames = 10'000;
constexpr std::size_t allThatComes = std::numeric_limits<std::size_t>::max();
constexpr int switchingProtocols = 101;
constexpr int noContent = 204;
constexpr std::array redirectCodes{301, 302, 303, 307, 308};

std::string_view trimmed(std::string_view text) {
    takeWhile(text, headerBlanks);
    while (!text.empty() && headerBlanks.contains(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

[[noreturn]] void failInvalidInteger(std::string_view text, CallSite site = CallSite::here()) {
    fail(FailureKind::invalidValue, concat({"invalid integer: ", text}), site);
}

/// The value of an optional sign and digits; none when it is beyond the signed 64-bit range.
std::optional<std::int64_t> parseInteger(std::string_view text) {
    std::string_view rest = text;
    const bool hasPlus = skip(rest, '+');
    if (!hasPlus) {
        skip(rest, '-');
    }
    if (takeWhile(rest, digits).empty() || !rest.empty()) {
        failInvalidInteger(text);
    }
    return toInteger(text.substr(hasPlus ? 1 : 0));
}

int parseIntegerUpTo(std::string_view text, int highest) {
    const Call call;
    const std::optional<std::int64_t> value = parseInteger(text);
    if (!value || *value < 0 || *value > highest) {
        failOutOfRange(text, 0, highest);
    }
    return static_cast<int>(*value);
}

/// Empty when the header is absent.
std::string_view headerValue(const Response& response, std::string_view lowerCaseName) {
    const auto found = response.headers.find(lowerCaseName);
    return found == response.headers.end() ? std::string_view() : found->second;
}

void parseStatusLine(std::string_view line, Response& response) {
    std::string_view rest = line;
    if (!equalIgnoringCase(take(rest, 5), "HTTP/")) {
        fail(FailureKind::protocol, concat({"invalid http version, `", line, "`"}));
    }
    response.version = take(rest, 3);
    if (response.version != "1.1" && response.version != "1.0") {
        fail(FailureKind::protocol, "unsupported http version");
    }
    takeWhile(rest, headerBlanks);
    response.statusText = rest;
}

void parseHeaderLine(std::string_view line, Response& response) {
    const std::string_view name = takeUntil(line, ':');
    if (name.empty() || !skip(line, ':')) {
        fail(FailureKind::protocol, "invalid headers");
    }
    response.headers.try_emplace(lowerCased(name), trimmed(line));
    if (response.headers.size() > mostHeaderNames) {
        fail(FailureKind::protocol, "too many headers");
    }
}

int parseStatusCode(std::string_view statusText) {
    const Call call;
    checkIndex(2, statusText.size());
    return parseIntegerUpTo(statusText.substr(0, 3), 599);
}

Response readHead(Connection& connection) {
    const Call call;
    Response response;
    for (std::string line = readLine(connection); line != crlf; line = readLine(connection)) {
        if (line.empty()) {
            closeConnection(connection);
            fail(FailureKind::protocol, "Connection was closed before full request has been made");
        }
        if (response.version.empty()) {
            parseStatusLine(line, response);
        } else {
            parseHeaderLine(line, response);
        }
    }
    response.statusCode = parseStatusCode(response.statusText);
    return response;
}

/// Whether the head only announces another one. After a switch of protocols none follows.
bool isInterim(const Response& head) {
    return head.statusCode / 100 == 1 && head.statusCode != switchingProtocols;
}

/// Appends up to `count` bytes and says how many; fewer only when the connection has ended, which
/// is then closed. `out` grows with what arrives, never with what the server has announced.
std::size_t readUpTo(Connection& connection, std::size_t count, std::string& out) {
    const Call call;
    std::size_t received = 0;
    while (received < count) {
        const std::string_view bytes = readSome(connection, count - received);
        if (bytes.empty()) {
            // Without a count to fall short of, only an orderly close says that nothing is missing.
            if (count == allThatComes && connection.cutOffBy != 0) {
                failSystemCall(connection.cutOffBy);
            }
            closeConnection(connection);
            break;
        }
        out += bytes;
        received += bytes.size();
    }
    return received;
}

[[noreturn]] void failInsideChunks(CallSite site = CallSite::here()) {
    fail(FailureKind::protocol, "Server terminated connection prematurely", site);
}

[[noreturn]] void failInvalidChunkSize(std::string_view line, CallSite site = CallSite::here()) {
    fail(FailureKind::protocol, concat({"Invalid chunk size: ", line}), site);
}

struct ChunkSize {
    std::size_t bytes;
    std::string line;  ///< As the server wrote it.
};

ChunkSize readChunkSize(Connection& connection) {
    const Call call;
    const std::string line = readLine(connection);
    if (line.empty()) {
        failInsideChunks();
    }
    std::string_view rest = line;
    const std::optional<std::int64_t> size = toInteger(takeWhile(rest, hexDigits), 16);
    if (!size || !(rest.empty() || rest.starts_with(';'))) {
        failInvalidChunkSize(line);
    }
    return {static_cast<std::size_t>(*size), line};
}

/// The two bytes after a chunk, or as many of them as arrive.
std::string readChunkEnd(Connection& connection) {
    const Call call;
    std::string end;
    readUpTo(connection, crlf.size(), end);
    return end;
}

std::string readChunkedBody(Connection& connection) {
    const Call call;
    std::string body;
    for (auto size = readChunkSize(connection); size.bytes > 0; size = readChunkSize(connection)) {
        if (readUpTo(connection, size.bytes, body) < size.bytes) {
            failInsideChunks();
        }
        const std::string end = readChunkEnd(connection);
        if (end.size() < crlf.size()) {
            failInsideChunks();
        }
        if (end != crlf) {
            failInvalidChunkSize(size.line);
        }
    }
    // Trailer lines are not read, and would be taken for the head of the next response.
    if (readChunkEnd(connection) != crlf) {
        closeConnection(connection);
    }
    return body;
}

std::string readBodyOfLength(Connection& connection, std::string_view lengthText) {
    const Call call;
    const std::optional<std::int64_t> length = parseInteger(lengthText);
    if (!length) {
        failInvalidInteger(lengthText);
    }
    const auto wanted = static_cast<std::size_t>(std::max<std::int64_t>(*length, 0));
    std::string body;
    if (readUpTo(connection, wanted, body) == wanted) {
        return body;
    }
    if (body.empty()) {
        fail(FailureKind::protocol, "Got disconnected while trying to read body.");
    }
    fail(FailureKind::protocol,
         concat({"Received length doesn't match expected length. Wanted ", std::to_string(wanted),
                 " got: ", std::to_string(body.size())}));
}

std::string readBody(Connection& connection, const Response& head) {
    const Call call;
    const std::string_view length = headerValue(head, "content-length");
    const std::string_view persistence = headerValue(head, "connection");
    std::string body;
    if (headerValue(head, "transfer-encoding") == "chunked") {
        body = readChunkedBody(connection);
    } else if (!length.empty()) {
        body = readBodyOfLength(connection, length);
    } else if (head.version == "1.0" || persistence.empty() || persistence == "close") {
        readUpTo(connection, allThatComes, body);
    }
    if (persistence == "close") {
        closeConnection(connection);
    }
    return body;
}

std::string hostAndPort(const Url& url) {
    const std::string host = contains(url.host, ":") ? concat({"[", url.host, "]"}) : url.host;
    return url.port.empty() ? host : concat({host, ":", url.port});
}

std::string pathAndQuery(const Url& url) {
    return concat(
        {url.path.starts_with('/') ? "" : "/", url.path, url.query.empty() ? "" : "?", url.query});
}

}  // namespace

bool isHttps(const Url& url) {
    return equalIgnoringCase(url.scheme, "https");
}

std::uint16_t portOf(const Url& url) {
    const Call call;
    if (url.port.empty()) {
        return isHttps(url) ? 443 : 80;
    }
    return static_cast<std::uint16_t>(parseIntegerUpTo(url.port, 65535));
}

std::string requestText(const Url& url, std::string_view userAgent) {
    std::string text = concat({"GET ", pathAndQuery(url), " HTTP/1.1", crlf});
    text += concat({"Host: ", hostAndPort(url), crlf});
    text += concat({"Connection: Keep-Alive", crlf});
    text += concat({"user-agent: ", userAgent, crlf});
    text += crlf;
    return text;
}

Response readResponse(Connection& connection) {
    const Call call;
    Response response = readHead(connection);
    while (isInterim(response)) {
        response = readHead(connection);
    }
    if (response.statusCode != noContent) {
        response.body = readBody(connection, response);
    }
    return response;
}

std::optional<Url> redirectTarget(const Response& response, const Url& url) {
    if (std::ranges::find(redirectCodes, response.statusCode) == redirectCodes.end()) {
        return std::nullopt;
    }
    const std::string_view location = headerValue(response, "location");
    if (location.empty()) {
        fail(FailureKind::protocol, "location header expected");
    }
    return resolveLocation(url, location);
}
