#pragma once

#include <string>
#include <string_view>

#include "platform/net/connection.h"
#include "platform/net/url.h"

/// Makes GET requests, straight to the URL's host and without time-out. It holds at most one
/// connection, which it opens when needed and uses again for the same scheme, host and port.
struct HttpClient {
    std::string userAgent;
    int maxRedirects;
    SSL_CTX& tlsContext;  ///< Must outlive the client.
    Connection connection{};
    Url connectionUrl{};  ///< The URL for which the connection was opened.
};

/// The body of the response to the URL, after following up to `maxRedirects` redirects; a redirect
/// beyond those is itself the final response.
///
/// An HTTP status error, with the status text as its message, for a final status from 400 to 599;
/// an assertion failure for a URL with a line break; and the failures of `openConnection`,
/// `portOf`, `readResponse` and `redirectTarget`.
std::string fetchBody(HttpClient& client, std::string_view urlText);

/// Closes the client's connection as `closeConnection` does. The next request opens a new one.
void closeClient(HttpClient& client);
