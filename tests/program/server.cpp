/*
 * A scripted server for one client at a time, with or without TLS. The constructor starts a thread
 * that accepts connections, and `serve` records each request and answers it with the next reply.
 * The position in the replies carries over from one connection to the next. The records belong to
 * that thread until `finish` has joined it, and the semaphore is what tells a test earlier that a
 * request has come.
 */
#include "tests/program/server.h"

#include <netdb.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

using Tls = std::unique_ptr<SSL, decltype(&SSL_free)>;

void require(bool condition, const std::string& what) {
    if (!condition) {
        throw std::runtime_error("the test server cannot " + what);
    }
}

Socket listenAt(const Site& site) {
    addrinfo* found = nullptr;
    require(getaddrinfo(site.address.c_str(), site.port.c_str(), nullptr, &found) == 0, "resolve");
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> address(found, freeaddrinfo);
    Socket listener(socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int on = 1;
    setsockopt(listener.descriptor(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Accepted connections inherit this on Linux. Without it a small piece could be held back and
    // joined with the next.
    setsockopt(listener.descriptor(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    require(bind(listener.descriptor(), address->ai_addr, address->ai_addrlen) == 0 &&
                listen(listener.descriptor(), 4) == 0,
            "listen at " + site.address);
    return listener;
}

Tls newTls(const Socket& client, const std::string& certificate) {
    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(
        SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    // The SSL object keeps its own reference to the context, so the context may be released on
    // return.
    Tls tls(SSL_new(context.get()), SSL_free);
    const std::string file = sandboxFile(certificate + ".pem");
    require(SSL_use_certificate_file(tls.get(), file.c_str(), SSL_FILETYPE_PEM) == 1 &&
                SSL_use_PrivateKey_file(tls.get(), file.c_str(), SSL_FILETYPE_PEM) == 1,
            "load " + file);
    SSL_set_fd(tls.get(), client.descriptor());
    return tls;
}

/// The client writes each request at once, so one read gives it whole. Empty when it has gone.
std::string receiveRequest(const Socket& client, SSL* tls) {
    constexpr int longest = 4096;
    std::string request(longest, '\0');
    const long size = tls != nullptr ? SSL_read(tls, request.data(), longest)
                                     : read(client.descriptor(), request.data(), longest);
    // An error gives -1 and an orderly end gives 0, and both become the empty string that ends the
    // loop in `serve`.
    request.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return request;
}

void waitUntilAllIsSent(const Socket& client) {
    const int oneByte = 1;
    // With this limit the socket counts as writable only when no unsent byte is left, so the poll
    // below waits for the queue to drain.
    setsockopt(client.descriptor(), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &oneByte, sizeof oneByte);
    pollfd writable{client.descriptor(), POLLOUT, 0};
    poll(&writable, 1, -1);
}

void sendReply(const Socket& client, SSL* tls, const Reply& reply) {
    for (const std::string& piece : reply.pieces) {
        if (tls != nullptr) {
            SSL_write(tls, piece.data(), static_cast<int>(piece.size()));
        } else {
            send(client.descriptor(), piece.data(), piece.size(), 0);
        }
    }
    // One call sends the notification without waiting for the client's. For `breakOff` nothing is
    // done here, and the socket just closes when the accept loop drops it.
    if ((reply.then == Then::close || reply.then == Then::closeAndReset) && tls != nullptr) {
        SSL_shutdown(tls);
    }
    if (reply.then == Then::reset || reply.then == Then::closeAndReset) {
        waitUntilAllIsSent(client);  // The reset would discard the rest.
        // Lingering for zero seconds turns the later close into a reset.
        const linger none{1, 0};
        setsockopt(client.descriptor(), SOL_SOCKET, SO_LINGER, &none, sizeof none);
    }
}

}  // namespace

Server::Server(std::vector<Reply> replies, Site site)
    : replies_(std::move(replies)), site_(std::move(site)), listener_(listenAt(site_)) {
    // The thread starts in the body, when all members exist, since it uses them at once.
    thread_ = std::thread([this] {
        while (true) {
            const Socket client(accept4(listener_.descriptor(), nullptr, nullptr, SOCK_CLOEXEC));
            if (!client.isOpen()) {
                return;
            }
            serve(client);
        }
    });
}

const std::vector<Visit>& Server::finish() {
    if (thread_.joinable()) {
        // This wakes the thread from `accept4`, which then fails and ends the loop. A client that
        // is still connected keeps the thread in `serve`, and the join would wait for it. A second
        // call, such as the destructor's, skips both steps.
        shutdown(listener_.descriptor(), SHUT_RDWR);
        thread_.join();
    }
    return visits_;
}

void Server::serve(const Socket& client) {
    Visit& visit = visits_.emplace_back();
    const Tls tls =
        site_.certificate.empty() ? Tls(nullptr, SSL_free) : newTls(client, site_.certificate);
    if (tls) {
        if (SSL_accept(tls.get()) != 1) {
            // A failed handshake still leaves a visit, with no name and no requests.
            return;
        }
        const char* const name = SSL_get_servername(tls.get(), TLSEXT_NAMETYPE_host_name);
        visit.serverName = name != nullptr ? name : "";
    }
    for (std::string request; !(request = receiveRequest(client, tls.get())).empty();) {
        visit.requests.push_back(request);
        // Released after the request is stored and before the reply, so a waiting test can act
        // while the client has no answer.
        requests_.release();
        if (nextReply_ < replies_.size()) {
            const Reply& reply = replies_[nextReply_++];
            sendReply(client, tls.get(), reply);
            if (reply.then != Then::keepOpen) {
                return;
            }
        }
    }
    // Reached only when the client ended the connection. After a reply that ends it from this
    // side, the flag stays false.
    visit.endedWithNotification = tls && (SSL_get_shutdown(tls.get()) & SSL_RECEIVED_SHUTDOWN) != 0;
}

Reply ok(const std::string& body) {
    // Head and body are separate pieces, so the client has to go on reading after the head.
    return {
        {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n", body}};
}

Reply redirect(const std::string& location, const std::string& status) {
    return {{"HTTP/1.1 " + status + "\r\nLocation: " + location +
             "\r\nContent-Length: 5\r\n\r\nmoved"}};
}

void makeCertificate(const std::string& arguments) {
    // The arguments are not quoted, so the shell splits them into words.
    const std::string command = "'" SOURCE_FOLDER "/scripts/make-certificate' " + arguments;
    require(std::system(command.c_str()) == 0, "run " + command);
}

std::string sandboxFile(const std::string& name) {
    const char* const folder = std::getenv("SANDBOX");
    require(folder != nullptr, "find the sandbox");
    return std::string(folder) + "/" + name;
}
