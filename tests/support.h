#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/failure.h"

inline std::string repeated(std::string_view text, std::size_t count) {
    std::string result;
    while (count-- > 0) {
        result += text;
    }
    return result;
}

/// The "message [kind]" at the end of a failure report; all of any other text.
inline std::string failureIn(std::string_view report) {
    constexpr std::string_view lead = "Error: unhandled exception: ";
    const std::size_t found = report.find(lead);
    if (found == std::string_view::npos || !report.ends_with('\n')) {
        return std::string(report);
    }
    report.remove_suffix(1);
    return std::string(report.substr(found + lead.size()));
}

/// The "message [kind]" of the failure that the action raises; empty when it raises none.
std::string failureOf(auto action) {
    try {
        action();
    } catch (const Failure& failure) {
        return failureIn(failureReport(failure));
    }
    return "";
}
