// Any bytes from a server give responses or a failure, and no redirect can add a line to a request.
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "platform/net/http_message.h"
#include "platform/runtime/failure.h"

namespace {

/// A plain connection on which the server has sent these bytes and then closed.
Connection connectionDelivering(const std::uint8_t* data, std::size_t size) {
    std::array<int, 2> ends{};
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends.data()) != 0) {
        std::abort();
    }
    const Socket server(ends[1]);
    send(server.descriptor(), data, size, MSG_DONTWAIT);
    return {.socket = Socket(ends[0])};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Connection connection = connectionDelivering(data, size);
    Url url = parseUrl("http://host/start");
    try {
        while (connection.socket.isOpen()) {
            url = redirectTarget(readResponse(connection), url).value_or(url);
            portOf(url);
            const std::string request = requestText(url, "fuzzer");
            if (std::ranges::count(request, '\r') != 5 || std::ranges::count(request, '\n') != 5) {
                std::abort();
            }
        }
    } catch (const Failure& failure) {
        if (failure.kind == FailureKind::systemCall) {
            std::abort();
        }
    }
    return 0;
}
