// The calls that are active, kept by the program itself so that a stripped binary can report them.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <span>
#include <string>

/// A place in the source. The texts are literals and live as long as the process.
struct CallSite {
    const char* file;
    int line;
    const char* procedure;

    /// The place of the caller; as a default argument, the place of that function's caller.
    static constexpr CallSite here(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                   const char* procedure = __builtin_FUNCTION()) {
        return {file, line, procedure};
    }
};

/// A call that would be nested this deep ends the run.
constexpr std::size_t recursionLimit = 2000;

/// Enters the enclosing function into the call trace until it returns. A function through which a
/// failure can travel begins with `const Call call;`, and so does one in every cycle of recursion.
///
/// At the recursion limit the process ends at once with the trace, a message and exit status 1.
class Call {
public:
    explicit Call(CallSite site = CallSite::here()) {
        if (depth_ + 1 == recursionLimit) {
            endAtRecursionLimit(site);
        }
        sites_[depth_] = site;
        // A signal handler must never count an entry that is not written yet.
        std::atomic_signal_fence(std::memory_order_release);
        ++depth_;
    }
    ~Call() { --depth_; }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    /// The active calls, oldest first; valid until the next one begins or ends.
    static std::span<const CallSite> active() { return {sites_.data(), depth_}; }

private:
    [[noreturn]] static void endAtRecursionLimit(CallSite site);

    static inline std::array<CallSite, recursionLimit> sites_{};
    static inline std::size_t depth_ = 0;
};

/// One line for each active call, oldest first, down to `site`: "file(line)", padding, the name.
/// The last line gives `site` itself; the others give the line at which their function begins.
std::string callTraceText(CallSite site);

/// Writes the lines of the active calls to standard error. Safe in a signal handler.
void writeCallTrace();
