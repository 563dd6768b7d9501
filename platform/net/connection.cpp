#include "platform/net/connection.h"

#include <sys/socket.h>

#include <cerrno>
#include <utility>

#include "platform/runtime/failure.h"
#include "platform/runtime/scan.h"
#include "platform/runtime/text.h"

namespace {

constexpr std::size_t longestLine = 1'000'001;
constexpr int mostWriteRetries = 100;

/// Why a call on the socket or on its TLS connection did not succeed.
struct TransportError {
    long result;
    int errorNumber;
    int tlsClass;  ///< One of OpenSSL's SSL_ERROR_ values; SSL_ERROR_NONE without TLS.
};

/// OpenSSL classifies a result by what is in the error queue and in `errno`, however old.
void forgetEarlierErrors() {
    openSsl().ERR_clear_error();
    errno = 0;
}

bool wasCutOff(const TransportError& error) {
    // An orderly close leaves `errno` as some earlier call has set it.
    const bool hasErrorNumber =
        error.tlsClass == SSL_ERROR_NONE ? error.result < 0 : error.tlsClass == SSL_ERROR_SYSCALL;
    return hasErrorNumber && (error.errorNumber == ECONNRESET || error.errorNumber == EPIPE ||
                              error.errorNumber == ENETRESET);
}

/// To be called straight after the call that gave the result.
TransportError classify(Connection& connection, long result) {
    TransportError error{result, errno, SSL_ERROR_NONE};
    if (connection.tls) {
        error.tlsClass = openSsl().SSL_get_error(connection.tls.get(), static_cast<int>(result));
    }
    if (error.tlsClass == SSL_ERROR_SSL || error.tlsClass == SSL_ERROR_SYSCALL) {
        connection.sawFatalTlsError = true;
    }
    // The system reports a reset only once: to later reads it looks like an orderly close.
    if (wasCutOff(error)) {
        connection.cutOffBy = error.errorNumber;
    }
    return error;
}

bool peerHasGone(const TransportError& error) {
    const bool closedInOrder = error.tlsClass == SSL_ERROR_NONE
                                   ? error.result == 0
                                   : error.tlsClass == SSL_ERROR_ZERO_RETURN;
    return closedInOrder || wasCutOff(error);
}

[[noreturn]] void failWith(const TransportError& error) {
    switch (error.tlsClass) {
        case SSL_ERROR_NONE:
            failSystemCall(error.errorNumber);
        case SSL_ERROR_SSL:
            failWithTlsError();
        case SSL_ERROR_WANT_READ:
        case SSL_ERROR_WANT_WRITE:
        case SSL_ERROR_WANT_CONNECT:
        case SSL_ERROR_WANT_ACCEPT:
            fail(FailureKind::tls, "Not enough data on socket.");
        case SSL_ERROR_WANT_X509_LOOKUP:
            fail(FailureKind::tls, "Function for x509 lookup has been called.");
        case SSL_ERROR_ZERO_RETURN:
            fail(FailureKind::tls,
                 "TLS/SSL connection failed to initiate, socket closed prematurely.");
        case SSL_ERROR_SYSCALL:
            if (openSsl().ERR_peek_last_error() != 0) {
                failWithTlsError();
            }
            failSystemCall(
                error.errorNumber,
                concat({"IO error has occurred ",
                        error.result == 0 ? "because an EOF was observed that violates the protocol"
                                          : "in the BIO layer"}));
        default:
            fail(FailureKind::tls, "Unknown Error");
    }
}

void failUnlessPeerHasGone(const TransportError& error) {
    const Call call;
    if (!peerHasGone(error)) {
        failWith(error);
    }
}

void checkCertificate(const SSL& tls, const std::string& host) {
    const OpenSsl& ssl = openSsl();
    X509* const certificate = ssl.SSL_get0_peer_certificate(&tls);
    if (certificate == nullptr) {
        fail(FailureKind::tls, "No SSL certificate found.");
    }
    const int match = isAddressLiteral(host)
                          ? ssl.X509_check_ip_asc(certificate, host.c_str(), 0)
                          : ssl.X509_check_host(certificate, host.data(), host.size(),
                                                X509_CHECK_FLAG_ALWAYS_CHECK_SUBJECT, nullptr);
    if (match != 1) {
        fail(FailureKind::tls, "SSL Certificate check failed.");
    }
}

bool sendServerName(SSL& tls, std::string host) {
    return openSsl().SSL_ctrl(&tls, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                              host.data()) == 1;
}

Connection startTls(Socket socket, SSL_CTX& context, const std::string& host) {
    const Call call;
    const OpenSsl& ssl = openSsl();
    Connection connection{.socket = std::move(socket)};
    connection.tls.reset(ssl.SSL_new(&context));
    SSL* const tls = connection.tls.get();
    if (tls == nullptr || ssl.SSL_set_fd(tls, connection.socket.descriptor()) != 1) {
        failWithTlsError();
    }
    if (!isAddressLiteral(host) && !sendServerName(*tls, host)) {
        failWithTlsError();
    }
    forgetEarlierErrors();
    if (const int result = ssl.SSL_connect(tls); result != 1) {
        failWith(classify(connection, result));
    }
    checkCertificate(*tls, host);
    return connection;
}

long sendSome(Connection& connection, std::string_view text) {
    if (!connection.tls) {
        return send(connection.socket.descriptor(), text.data(), text.size(), MSG_NOSIGNAL);
    }
    forgetEarlierErrors();
    return openSsl().SSL_write(connection.tls.get(), text.data(), static_cast<int>(text.size()));
}

long receiveSome(Connection& connection) {
    auto& buffer = connection.buffer;
    if (!connection.tls) {
        return recv(connection.socket.descriptor(), buffer.data(), buffer.size(), 0);
    }
    forgetEarlierErrors();
    return openSsl().SSL_read(connection.tls.get(), buffer.data(), static_cast<int>(buffer.size()));
}

/// The bytes that are not consumed yet, waiting for more when there are none; empty at the end.
std::string_view peek(Connection& connection) {
    const Call call;
    // After a fatal error OpenSSL must not be called again. That one was no failure, or nobody
    // would still be reading, so the peer has gone.
    if (connection.consumed == connection.received && !connection.sawFatalTlsError) {
        const long result = receiveSome(connection);
        if (result <= 0) {
            failUnlessPeerHasGone(classify(connection, result));
            return {};
        }
        connection.received = static_cast<std::size_t>(result);
        connection.consumed = 0;
    }
    return {connection.buffer.data() + connection.consumed,
            connection.received - connection.consumed};
}

}  // namespace

Connection openConnection(const std::string& host, std::uint16_t port, SSL_CTX* tlsContext) {
    const Call call;
    Socket socket = connectSocket(host, port);
    if (tlsContext == nullptr) {
        return {.socket = std::move(socket)};
    }
    try {
        return startTls(std::move(socket), *tlsContext, host);
    } catch (const Failure& failure) {
        passOn(failure);
    }
}

void writeAll(Connection& connection, std::string_view text) {
    const Call call;
    int retries = 0;
    while (!text.empty()) {
        const long result = sendSome(connection, text);
        if (result > 0) {
            text.remove_prefix(static_cast<std::size_t>(result));
        } else if (result < 0 && (errno == EINTR || errno == EAGAIN)) {
            if (++retries > mostWriteRetries) {
                failSystemCall(errno, "Could not send all data.");
            }
        } else {
            failUnlessPeerHasGone(classify(connection, result));
            return;
        }
    }
}

std::string_view readSome(Connection& connection, std::size_t count) {
    const Call call;
    const std::string_view bytes = peek(connection).substr(0, count);
    connection.consumed += bytes.size();
    return bytes;
}

std::string readLine(Connection& connection) {
    const Call call;
    std::string line;
    while (line.size() < longestLine) {
        std::string_view bytes = peek(connection).substr(0, longestLine - line.size());
        if (bytes.empty()) {
            return {};
        }
        const std::string_view run = takeWhile(bytes, lineBytes);
        line += run;
        connection.consumed += run.size();
        if (!bytes.empty()) {
            if (readSome(connection, 1) == "\r" && peek(connection).starts_with('\n')) {
                ++connection.consumed;
            }
            return line.empty() ? "\r\n" : line;
        }
    }
    return line;
}

void closeConnection(Connection& connection) {
    const Call call;
    Connection closing = std::exchange(connection, {});
    if (closing.tls && !closing.sawFatalTlsError) {
        forgetEarlierErrors();
        if (const int result = openSsl().SSL_shutdown(closing.tls.get()); result < 0) {
            failUnlessPeerHasGone(classify(closing, result));
        }
    }
}
