#pragma once

// Start-up steps timed on the monotonic clock, for finding where a start's
// time goes. Off unless SOLVIRTA_STARTUP_TRACE is set; then each mark prints
// one line to standard error: milliseconds since the process began, since the
// previous mark, the calling thread's CPU time since the previous mark, and the step.
namespace StartupTrace {
bool enabled();
void mark(const char *step);
} // namespace StartupTrace
