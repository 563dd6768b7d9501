#include "platform/runtime/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/runtime/failure.h"

namespace {

/// The error number of a write that failed; 0 for one that just took no more bytes.
using WriteError = std::optional<int>;

std::array<char, 65536> buffer;
std::size_t buffered = 0;
WriteError firstError;

WriteError writeWhole(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(descriptor, text.data(), text.size());
        if (written <= 0) {
            return written < 0 ? errno : 0;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

void flush() {
    const WriteError error = writeWhole(STDOUT_FILENO, {buffer.data(), std::exchange(buffered, 0)});
    if (!firstError) {
        firstError = error;
    }
}

void put(std::string_view piece) {
    while (!piece.empty()) {
        if (buffered == buffer.size()) {
            flush();
        }
        const std::size_t copied = piece.copy(&buffer[buffered], buffer.size() - buffered);
        buffered += copied;
        piece.remove_prefix(copied);
    }
}

void failIfOutputWasLost() {
    if (!firstError) {
        return;
    }
    const int number = *std::exchange(firstError, std::nullopt);
    if (number == 0) {
        fail(FailureKind::inputOutput, "cannot write string to file");
    }
    fail(FailureKind::inputOutput,
         concat({"errno: ", std::to_string(number), " `", std::strerror(number), "`"}));
}

}  // namespace

void reserveStandardStreams() {
    // The socket would take the number of a closed stream, and the server would get its text in the
    // clear. A read-only stand-in holds the number, and writes to it still fail.
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(descriptor, F_GETFD) == -1) {
            open("/dev/null", O_RDONLY);
        }
    }
}

void printLine(Pieces pieces) {
    for (const std::string_view piece : pieces) {
        put(piece);
    }
    put("\n");
    flush();
}

void writePlain(Pieces pieces) {
    const Call call;
    for (const std::string_view piece : pieces) {
        put(piece);
        failIfOutputWasLost();
    }
}

void finishOutput() {
    const Call call;
    flush();
    failIfOutputWasLost();
}

void writeToStandardError(std::string_view text) {
    writeWhole(STDERR_FILENO, text);  // If this fails, there is nowhere left to complain.
}

void endAtOnce(std::string_view report) {
    writeToStandardError(report);
    flush();
    std::exit(EXIT_FAILURE);
}
