#pragma once
// The game's command line: windowed play by default; `--headless` runs scripted frames and prints
// a JSON report. Bad arguments give a one-line reason (exit code 2).

#include <optional>
#include <string>
#include <vector>

#include "runtime/RunOptions.h"

namespace gloom {

struct ParseResult {
    RunOptions options;
    std::string error;  // non-empty: the one-line reason
};

// The most frames a headless run takes, given as --frames or as --seconds over --dt.
inline constexpr long long kMaxFrames = 1'000'000'000;

ParseResult parseCommandLine(const std::vector<std::string>& args);
// The frames a headless run steps: --frames, or --seconds over --dt rounded, or ten seconds.
long long frameBudget(const RunOptions& options);

std::string usageText();
std::string versionText();  // "gloomhop " and the version, one line

}  // namespace gloom
