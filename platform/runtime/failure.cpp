#include "platform/runtime/failure.h"

#include <cstring>
#include <utility>

#include "platform/runtime/text.h"

namespace {

std::string_view nameOf(FailureKind kind) {
    switch (kind) {
        case FailureKind::httpStatus:
            return "HttpStatusError";
        case FailureKind::protocol:
            return "ProtocolFailure";
        case FailureKind::tls:
            return "TlsFailure";
        case FailureKind::systemCall:
            return "SystemCallFailure";
        case FailureKind::inputOutput:
            return "InputOutputFailure";
        case FailureKind::invalidValue:
            return "InvalidValueFailure";
        case FailureKind::range:
            return "RangeFailure";
        case FailureKind::overflow:
            return "OverflowFailure";
        case FailureKind::libraryLoad:
            return "LibraryLoadFailure";
        case FailureKind::index:
            return "IndexError";
        case FailureKind::assertion:
            return "AssertionFailure";
        case FailureKind::jsonSyntax:
            return "JsonSyntaxError";
    }
    __builtin_unreachable();
}

}  // namespace

void fail(FailureKind kind, std::string message, CallSite site) {
    throw Failure{kind, std::move(message), callTraceText(site)};
}

void passOn(Failure failure, CallSite site) {
    failure.trace += concat({"[[reraised from:\n", callTraceText(site), "]]\n"});
    throw std::move(failure);
}

void failSystemCall(int errorNumber, std::string_view additionalInfo, CallSite site) {
    std::string message = errorNumber == 0 ? "" : std::strerror(errorNumber);
    if (!additionalInfo.empty()) {
        message += concat({message.empty() ? "" : "\n", "Additional info: ", additionalInfo});
    }
    fail(FailureKind::systemCall, message.empty() ? "unknown OS error" : message, site);
}

void failOutOfRange(std::string_view value, std::int64_t lowest, std::int64_t highest,
                    CallSite site) {
    fail(FailureKind::range,
         concat({"value out of range: ", value, " notin ", std::to_string(lowest), " .. ",
                 std::to_string(highest)}),
         site);
}

void checkIndex(std::size_t index, std::size_t length, CallSite site) {
    if (length == 0) {
        fail(FailureKind::index, "index out of bounds, the container is empty", site);
    }
    if (index >= length) {
        fail(FailureKind::index,
             concat({"index ", std::to_string(index), " not in 0 .. ", std::to_string(length - 1)}),
             site);
    }
}

std::string failureReport(const Failure& failure) {
    return concat({failure.trace, "Error: unhandled exception: ", failure.message, " [",
                   nameOf(failure.kind), "]\n"});
}
