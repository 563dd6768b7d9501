// Standard output. Everything goes through its one buffered stream, so it appears in call order.
#pragma once

#include "platform/runtime/text.h"

/// Prepares the standard streams. Call it before anything is written and before any file is opened.
void openConsole();

/// Writes the pieces and a newline, then flushes. Never fails: a write error is kept for the next
/// `writePlain` or for `finishOutput` to report.
void printLine(Pieces pieces);

/// Writes the pieces, without newline or flush. An input/output failure as soon as the stream is in
/// its error state, whichever earlier write put it there; the remaining pieces are not written.
void writePlain(Pieces pieces);

/// Flushes at the end of a run. The failure of `writePlain` when any output was lost.
void finishOutput();
