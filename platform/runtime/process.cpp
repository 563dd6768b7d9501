#include "platform/runtime/process.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

void writeToStandardError(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
        if (written <= 0) {
            return;  // There is nowhere left to complain.
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void endAtOnce(std::string_view report) {
    writeToStandardError(report);
    std::fflush(stdout);
    std::_Exit(EXIT_FAILURE);
}

void reportExhaustedMemory() {
    std::set_new_handler([] { endAtOnce("out of memory\n"); });
}
