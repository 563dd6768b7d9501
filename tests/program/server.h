#pragma once

#include <cstddef>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/socket.h"

/// What the server does after a reply.
enum class Then {
    keepOpen,
    close,     ///< In good order: over TLS, with the close notification.
    breakOff,  ///< Closes the socket without the notification.
    reset,
    closeAndReset,  ///< Sends the notification, and then resets.
};

/// The answer to one request. Over TLS, each piece reaches the client in a read of its own.
struct Reply {
    std::vector<std::string> pieces;
    Then then = Then::keepOpen;
};

struct Site {
    std::string address = "127.0.0.1";
    std::string port = "443";
    std::string certificate = "site";  ///< The name of one in the sandbox; empty for no TLS.
};

/// What the server saw of one connection.
struct Visit {
    std::string serverName{};
    std::vector<std::string> requests{};
    bool endedWithNotification = false;
};

/// Answers requests with the replies in order, whatever they ask, one connection after the other.
/// When the replies have run out it stays silent.
class Server {
public:
    explicit Server(std::vector<Reply> replies, Site site = {});
    ~Server() { finish(); }

    void waitForRequest() { requests_.acquire(); }

    /// Stops the server, once the client has gone, and gives what it saw.
    const std::vector<Visit>& finish();

private:
    void serve(const Socket& client);

    std::vector<Reply> replies_;
    std::size_t nextReply_ = 0;
    Site site_;
    Socket listener_;
    std::vector<Visit> visits_;
    std::counting_semaphore<> requests_{0};
    std::thread thread_;
};

/// Status 200 with the body and its length.
Reply ok(const std::string& body);

Reply redirect(const std::string& location, const std::string& status = "302 Found");

/// Adds a certificate to the sandbox, as scripts/make-certificate does with these arguments.
void makeCertificate(const std::string& arguments);

/// The path of a file in the sandbox's own folder.
std::string sandboxFile(const std::string& name);
