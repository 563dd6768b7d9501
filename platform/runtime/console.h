// Standard output and standard error. All output goes through one buffer, and so appears in call
// order; what is still in it goes out with `finishOutput` or `endAtOnce`.
#pragma once

#include <string_view>

#include "platform/runtime/text.h"

/// Keeps the numbers of closed standard streams from being given to anything else. Call it before
/// any file or socket is opened.
void reserveStandardStreams();

/// Writes the pieces and a newline, then flushes. Never fails: a write error is kept for the next
/// `writePlain` or for `finishOutput` to report.
void printLine(Pieces pieces);

/// Writes the pieces, without newline or flush. An input/output failure as soon as any output has
/// been lost, by this write or an earlier one; the remaining pieces are then not written.
void writePlain(Pieces pieces);

/// Flushes at the end of a run. The failure of `writePlain` when any output has been lost.
void finishOutput();

/// Writes the text to standard error, unbuffered and in one piece. Safe in a signal handler.
void writeToStandardError(std::string_view text);

/// Writes the report to standard error, flushes standard output and exits with status 1, without
/// unwinding the stack.
[[noreturn]] void endAtOnce(std::string_view report);
