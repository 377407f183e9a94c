#pragma once
// The headless report and the per-frame trace lines, as ordered JSON objects.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace gloom {

class Engine;

// The whole report at the end of a run. A secret kept in the profile (the online service's token) shows
// as "(hidden)", never as itself.
nlohmann::ordered_json buildReport(Engine& engine, long long frames);
// One trace line: the frame, clocks, the game's fields and the log lines written during the frame.
nlohmann::ordered_json buildTraceLine(Engine& engine, std::size_t firstLogLine);
// The JSON text of a report or trace line; text that is not UTF-8 (a damaged file, a stored string)
// is written with U+FFFD in place of its bad bytes instead of stopping the run. indent -1: one line.
std::string reportText(const nlohmann::ordered_json& json, int indent = -1);

}  // namespace gloom
