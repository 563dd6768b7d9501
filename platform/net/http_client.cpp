#include "platform/net/http_client.h"

#include <optional>
#include <utility>

#include "platform/net/http_message.h"
#include "platform/runtime/failure.h"

namespace {

constexpr int lowestErrorStatus = 400;

bool haveSameOrigin(const Url& a, const Url& b) {
    return a.host == b.host && a.scheme == b.scheme && a.port == b.port;
}

void connectTo(HttpClient& client, const Url& url) {
    const Call call;
    if (client.connection.socket.isOpen() && haveSameOrigin(url, client.connectionUrl)) {
        return;
    }
    closeClient(client);
    client.connection =
        openConnection(url.host, portOf(url), isHttps(url) ? &client.tlsContext : nullptr);
    client.connectionUrl = url;
}

Response request(HttpClient& client, const Url& url) {
    const Call call;
    if (url.scheme.empty()) {
        fail(FailureKind::invalidValue, "No uri scheme supplied.");
    }
    connectTo(client, url);
    writeAll(client.connection, requestText(url, client.userAgent));
    return readResponse(client.connection);
}

}  // namespace

std::string fetchBody(HttpClient& client, std::string_view urlText) {
    const Call call;
    if (urlText.find_first_of("\r\n") != std::string_view::npos) {
        fail(FailureKind::assertion, "the URL text holds CR or LF");
    }
    Url url = parseUrl(urlText);
    Response response = request(client, url);
    for (int followed = 0; followed < client.maxRedirects; ++followed) {
        std::optional<Url> target = redirectTarget(response, url);
        if (!target) {
            break;
        }
        url = std::move(*target);
        response = request(client, url);
    }
    if (response.statusCode >= lowestErrorStatus) {
        fail(FailureKind::httpStatus, response.statusText);
    }
    return std::move(response.body);
}

void closeClient(HttpClient& client) {
    const Call call;
    closeConnection(client.connection);
}
