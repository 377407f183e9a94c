#pragma once
// The run's part of the headless report and of each trace line: the first player (while it exists),
// the darkness, the main camera, the end of the run and what the game services hold.

#include <nlohmann/json.hpp>

namespace gloom {

class Scene;

// Adds "player" {"x","y","hp","pause","maxY","counters","countersPartial"} (while the first player
// exists), "darkness" {"y"}, "camera" {"x","y","size"}, "gameOver" {"ended","revivalOffered"} and
// "services" {"signedIn","scores","achievements"}. Scenes without a run add only "camera" and
// "services".
void addRunReport(nlohmann::ordered_json& report, Scene& scene);

}  // namespace gloom
