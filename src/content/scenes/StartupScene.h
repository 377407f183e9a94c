#pragma once
// The start-up scene "splash": the game's name on a dark screen while the start-up flow (time scale,
// quest file request, the intro flag) hands over to the home scene "scene 1".

namespace gloom {

class Scene;

inline constexpr const char* kStartupSceneName = "splash";

void buildStartupScene(Scene& scene);

}  // namespace gloom
