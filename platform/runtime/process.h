// The ways in which the process ends without a tear-down.
#pragma once

#include <string_view>

/// Writes the text to standard error, unbuffered and in one piece. Safe in a signal handler.
void writeToStandardError(std::string_view text);

/// Writes the report to standard error, flushes standard output and exits with status 1.
[[noreturn]] void endAtOnce(std::string_view report);

/// From now on, exhausted memory ends the process with "out of memory" and exit status 1.
void reportExhaustedMemory();
