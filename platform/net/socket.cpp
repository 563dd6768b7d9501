/*
 * Opens TCP connections by host name or address. connectSocket has resolve list the host's
 * addresses, then tries them in that order until one accepts, making at most one socket for each
 * address family. Socket owns the descriptor, so a socket that is not returned is closed on the
 * way out.
 */
#include "platform/net/socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>

#include "platform/runtime/failure.h"

namespace {

using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

AddressList resolve(const std::string& host, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* addresses = nullptr;
    errno = 0;  // The message must not blame the error of some earlier call.
    const int result = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses);
    if (result != 0) {
        // Taken before gai_strerror runs, which might change errno. It stays 0 when getaddrinfo
        // fails without setting it.
        const int errorNumber = errno;
        failSystemCall(errorNumber, gai_strerror(result));
    }
    return {addresses, freeaddrinfo};
}

Socket newSocket(int family) {
    Socket made(socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP));
    if (!made.isOpen()) {
        failSystemCall(errno);
    }
    return made;
}

}  // namespace

Socket::~Socket() {
    if (isOpen()) {
        close(descriptor_);
    }
}

Socket connectSocket(const std::string& host, std::uint16_t port) {
    const Call call;
    const AddressList addresses = resolve(host, port);
    Socket ipv4;
    Socket ipv6;
    // Still empty after the loop when no IPv4 or IPv6 address was tried, which is reported
    // differently from a refused connection.
    std::optional<int> lastError;
    for (const addrinfo* address = addresses.get(); address != nullptr;
         address = address->ai_next) {
        if (address->ai_family != AF_INET && address->ai_family != AF_INET6) {
            continue;
        }
        Socket& socket = address->ai_family == AF_INET ? ipv4 : ipv6;
        if (!socket.isOpen()) {
            socket = newSocket(address->ai_family);
        }
        if (connect(socket.descriptor(), address->ai_addr, address->ai_addrlen) == 0) {
            // The name is a reference, so without the move this would ask for a copy, which Socket
            // does not have.
            return std::move(socket);
        }
        lastError = errno;
    }
    if (lastError) {
        failSystemCall(*lastError);
    }
    fail(FailureKind::inputOutput, "Couldn't resolve address: " + host);
}

bool isAddressLiteral(const std::string& host) {
    // Its 16 bytes also hold the 4 of an IPv4 address; only the return value counts.
    in6_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 ||
           inet_pton(AF_INET6, host.c_str(), &address) == 1;
}
