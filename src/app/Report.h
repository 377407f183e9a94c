#pragma once
// The headless report and the per-frame trace lines, as ordered JSON objects.

#include <nlohmann/json.hpp>

#include <cstddef>

namespace gloom {

class Engine;

// The whole report at the end of a run.
nlohmann::ordered_json buildReport(Engine& engine, long long frames);
// One trace line: the frame, clocks, the game's fields and the log lines written during the frame.
nlohmann::ordered_json buildTraceLine(Engine& engine, std::size_t firstLogLine);

}  // namespace gloom
