#pragma once
// Runs the game with no window or sound at a fixed frame duration, feeding the scripted taps,
// back presses and button presses, and writing the report, trace and screenshots.

#include <iosfwd>

#include "app/CommandLine.h"

namespace gloom {

// Returns the process exit code: 0 after a completed run, 2 for bad arguments.
// The report goes to `out`; one-line reasons for failures to `err`.
int runHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gloom
