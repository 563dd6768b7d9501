#pragma once

/// From now on SIGINT, SIGSEGV, SIGABRT, SIGFPE, SIGILL and SIGBUS write the call trace and the
/// signal's name to standard error and then end the process by that same signal. SIGPIPE is
/// ignored, so that a write to a reader that has gone fails like any other write.
void reportSignals();
