/*
 * Turns the active calls into text, one line for each. callTraceText and endAtRecursionLimit build
 * a string through linesOf, while writeCallTrace sends each line straight to standard error
 * without allocating, as a signal handler needs.
 */
#include "platform/runtime/call_trace.h"

#include <charconv>
#include <string_view>

#include "platform/runtime/console.h"

namespace {

constexpr std::size_t procedureColumn = 25;

/// One line of the trace, laid out without allocating because signal handlers use it too.
class TraceLine {
public:
    explicit TraceLine(const CallSite& site) {
        std::array<char, 12> digits{};
        append(site.file);
        append("(");
        append({digits.begin(), std::to_chars(digits.begin(), digits.end(), site.line).ptr});
        append(") ");
        // "a.cpp(12) " has 10 characters and gets 15 spaces; a prefix of 25 or more gets none.
        while (size_ < procedureColumn) {
            append(" ");
        }
        append(site.procedure);
        append("\n");
    }

    std::string_view text() const { return {bytes_.data(), size_}; }

private:
    // Copies only what still fits, so an overlong line is cut at 512 bytes and can lose its
    // newline.
    void append(std::string_view piece) {
        size_ += piece.copy(bytes_.data() + size_, bytes_.size() - size_);
    }

    std::array<char, 512> bytes_{};
    std::size_t size_ = 0;
};

// Compares the texts, as equal literals may have different addresses.
bool inSameFunction(const CallSite& a, const CallSite& b) {
    return std::string_view(a.file) == b.file && std::string_view(a.procedure) == b.procedure;
}

std::string linesOf(std::span<const CallSite> callers, const CallSite& innermost) {
    std::string text;
    for (const CallSite& caller : callers) {
        text += TraceLine(caller).text();
    }
    text += TraceLine(innermost).text();
    return text;
}

}  // namespace

void Call::endAtRecursionLimit(CallSite site) {
    endAtOnce(linesOf(active(), site) + "Error: the limit of " + std::to_string(recursionLimit) +
              " nested calls was reached\n");
}

std::string callTraceText(CallSite site) {
    std::span<const CallSite> callers = Call::active();
    if (!callers.empty() && inSameFunction(callers.back(), site)) {
        callers = callers.first(callers.size() - 1);
    }
    return linesOf(callers, site);
}

void writeCallTrace() {
    for (const CallSite& site : Call::active()) {
        writeToStandardError(TraceLine(site).text());
    }
}
