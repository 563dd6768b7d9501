// HTTP/1.1 on the wire: the text of a request, and the reading of its response.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/connection.h"
#include "platform/net/url.h"

struct Response {
    std::string version;     ///< "1.1" or "1.0".
    std::string statusText;  ///< The code and the reason phrase, as the server wrote them.
    int statusCode = 0;      ///< From 0 to 599.
    /// The first value of each header, by its name in lower case. Later values never count.
    std::map<std::string, std::string, std::less<>> headers;
    std::string body;
};

/// The port that a request to the URL goes to: the one it names, or that of its scheme. An
/// invalid-value failure when it is no integer, a range failure when it is outside 0 .. 65535.
std::uint16_t portOf(const Url& url);

bool isHttps(const Url& url);

/// The GET request for the URL, up to and including its empty line.
std::string requestText(const Url& url, std::string_view userAgent);

/// Reads one response with its body, and closes the connection when it can serve no further
/// request. Interim answers before it (100 to 199, but not 101) are dropped with their headers.
///
/// A malformed or incomplete one is a protocol, invalid-value, range or index failure; a body that
/// runs to the end of the connection is a system-call failure when that end is a reset.
Response readResponse(Connection& connection);

/// Where the response to a request for `url` redirects to; none when it is no redirect. A protocol
/// failure when it is one and does not say where.
std::optional<Url> redirectTarget(const Response& response, const Url& url);
