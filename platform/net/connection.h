// One connection to a web server, with or without TLS. Every call blocks for as long as it takes.
//
// A peer that has gone (a reset, a broken pipe, a TLS close notification) is a closed connection
// and no failure. Every other error is a TLS or system-call failure, also a TLS stream that just
// stops: without the notification, nobody can tell it from one that an attacker has cut short.
// Anyone can forge a reset too, so a reader that relies on where the stream ends asks `cutOffBy`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/socket.h"
#include "platform/net/tls_library.h"

/// Not open when new. Letting it go releases everything, but only `closeConnection` takes leave of
/// a TLS peer.
struct Connection {
    Socket socket{};
    std::unique_ptr<SSL, OpenSslFree> tls{};  ///< None for plain http.
    bool sawFatalTlsError = false;
    int cutOffBy = 0;  ///< The error number of a reset or broken pipe that was met; else 0.
    std::array<char, 4000> buffer{};
    std::size_t received = 0;  ///< How many bytes the buffer holds,
    std::size_t consumed = 0;  ///< and how many of them have been handed out.
};

/// Connects to the host; given a context, over TLS, with the certificate verified and matched
/// against the host's name or address. Fails as `connectSocket` does, or with a failure of the
/// handshake, which is passed on after the socket has been closed.
Connection openConnection(const std::string& host, std::uint16_t port, SSL_CTX* tlsContext);

/// Writes the whole text. When the peer has gone it just stops, and the next read finds that out.
void writeAll(Connection& connection, std::string_view text);

/// At least one byte and at most `count`, which must not be 0; empty once the server has closed the
/// connection. The bytes are valid until the connection is used again.
std::string_view readSome(Connection& connection, std::size_t count);

/// The next line without its line end (CR LF, CR or LF); an empty line reads as CR LF. A line is
/// cut after its 1,000,001st byte, and the rest is the next line. Empty when the server closes the
/// connection before the line is complete.
std::string readLine(Connection& connection);

/// Sends the TLS close notification when one is due. The connection is closed afterwards even if
/// that fails. Does nothing to a connection that is not open.
void closeConnection(Connection& connection);
