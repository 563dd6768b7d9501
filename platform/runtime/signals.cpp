#include "platform/runtime/signals.h"

#include <array>
#include <csignal>
#include <string_view>

#include "platform/runtime/call_trace.h"
#include "platform/runtime/console.h"

namespace {

struct SignalReport {
    int number;
    std::string_view text;
};

constexpr std::array signalReports{
    SignalReport{SIGINT, "Error: ended by SIGINT (interrupt)\n"},
    SignalReport{SIGSEGV, "Error: ended by SIGSEGV (invalid memory access)\n"},
    SignalReport{SIGABRT, "Error: ended by SIGABRT (abort)\n"},
    SignalReport{SIGFPE, "Error: ended by SIGFPE (arithmetic fault)\n"},
    SignalReport{SIGILL, "Error: ended by SIGILL (illegal instruction)\n"},
    SignalReport{SIGBUS, "Error: ended by SIGBUS (bus error)\n"},
};

void reportAndEnd(int number) {
    writeCallTrace();
    for (const SignalReport& report : signalReports) {
        if (report.number == number) {
            writeToStandardError(report.text);
        }
    }
    // The signal stays blocked until this handler returns; its default action follows then.
    std::signal(number, SIG_DFL);
    std::raise(number);
}

}  // namespace

void reportSignals() {
    // A stack of its own lets the handler report an overflow of the ordinary one.
    static std::array<char, 65536> handlerStack;
    const stack_t stack{
        .ss_sp = handlerStack.data(), .ss_flags = 0, .ss_size = handlerStack.size()};
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = reportAndEnd;
    action.sa_flags = SA_ONSTACK;
    sigfillset(&action.sa_mask);
    for (const SignalReport& report : signalReports) {
        sigaction(report.number, &action, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);
}
