// Failures: raised where they arise, thrown up to `main`, reported there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/call_trace.h"

enum class FailureKind {
    httpStatus,
    protocol,
    tls,
    systemCall,
    inputOutput,
    invalidValue,
    range,
    overflow,
    libraryLoad,
    index,
    assertion,
    jsonSyntax,
};

/// The one exception of the program.
struct Failure {
    FailureKind kind;
    std::string message;
    std::string trace;  ///< The lines of the report that come before the message.
};

/// Throws a `Failure` with the calls that are active at `site`.
[[noreturn]] void fail(FailureKind kind, std::string message, CallSite site = CallSite::here());

/// Throws a caught failure again after a clean-up, adding a "[[reraised from:" block to its trace.
[[noreturn]] void passOn(Failure failure, CallSite site = CallSite::here());

/// A system-call failure: the system's text for `errorNumber` (none for 0), then the additional
/// information (none when empty) on a line of its own.
[[noreturn]] void failSystemCall(int errorNumber, std::string_view additionalInfo = {},
                                 CallSite site = CallSite::here());

/// A range failure for a value, given as text, that lies outside `lowest` .. `highest`.
[[noreturn]] void failOutOfRange(std::string_view value, std::int64_t lowest, std::int64_t highest,
                                 CallSite site = CallSite::here());

/// An index error unless a list of that length has the index.
void checkIndex(std::size_t index, std::size_t length, CallSite site = CallSite::here());

/// The list's item at the index, in place; an index error when there is none.
template <class List>
auto& itemAt(List& list, std::size_t index, CallSite site = CallSite::here()) {
    checkIndex(index, list.size(), site);
    return list[index];
}

/// The whole report for standard error: the trace, then the message with the name of its kind.
std::string failureReport(const Failure& failure);
