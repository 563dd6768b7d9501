#include "platform/runtime/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/runtime/failure.h"

namespace {

/// The error number of the write that put the stream into its error state, or 0. By the time that
/// the error is reported, `errno` may be that of any later call.
int writeError = 0;

void noteWriteError() {
    if (writeError == 0 && ferror_unlocked(stdout) != 0) {
        writeError = errno;
    }
}

/// Whether the stream took the whole piece.
bool put(std::string_view piece) {
    const bool taken =
        piece.empty() || fwrite_unlocked(piece.data(), 1, piece.size(), stdout) == piece.size();
    noteWriteError();
    return taken;
}

void flush() {
    fflush_unlocked(stdout);
    noteWriteError();
}

void failIfOutputWasLost() {
    if (writeError != 0) {
        std::clearerr(stdout);
        const int number = std::exchange(writeError, 0);
        fail(FailureKind::inputOutput,
             concat({"errno: ", std::to_string(number), " `", std::strerror(number), "`"}));
    }
}

}  // namespace

void openConsole() {
    // The socket would take the number of a closed stream, and the server would get its text in the
    // clear. A read-only stand-in holds the number, and writes to it still fail.
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(descriptor, F_GETFD) == -1) {
            open("/dev/null", O_RDONLY);
        }
    }

    // Fully buffered on a terminal too: a line print is one write, whatever breaks its pieces hold.
    static std::array<char, 65536> buffer;
    std::setvbuf(stdout, buffer.data(), _IOFBF, buffer.size());
}

void printLine(Pieces pieces) {
    flockfile(stdout);
    for (const std::string_view piece : pieces) {
        put(piece);
    }
    put("\n");
    flush();
    funlockfile(stdout);
}

void writePlain(Pieces pieces) {
    const Call call;
    for (const std::string_view piece : pieces) {
        const bool taken = put(piece);
        failIfOutputWasLost();
        if (!taken) {
            fail(FailureKind::inputOutput, "cannot write string to file");
        }
    }
}

void finishOutput() {
    const Call call;
    flush();
    failIfOutputWasLost();
}
