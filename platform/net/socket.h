#pragma once

#include <cstdint>
#include <string>
#include <utility>

/// Owns the descriptor of a socket, or none, and closes it when it goes.
class Socket {
public:
    Socket() = default;
    explicit Socket(int descriptor) : descriptor_(descriptor) {}
    Socket(Socket&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Socket& operator=(Socket other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~Socket();

    bool isOpen() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }

private:
    int descriptor_ = -1;
};

/// A TCP connection to the first of the host's addresses that accepts one.
///
/// A system-call failure when the name is unknown, a socket cannot be made or no address accepts;
/// an input/output failure when the host has neither an IPv4 nor an IPv6 address.
Socket connectSocket(const std::string& host, std::uint16_t port);

/// Whether the host is written as an IPv4 or IPv6 address (without brackets) and not as a name.
bool isAddressLiteral(const std::string& host);
