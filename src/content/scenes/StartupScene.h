#pragma once
// The start-up scene "splash": the game's name on a dark screen, shown for about a second (the blob
// drops in, the title rises under it), after which the start-up flow (time scale, quest file request,
// the intro flag) hands over to the home scene "scene 1". A chosen look that a tutorial kept when the
// game was killed is put back first.

namespace gloom {

class Scene;

inline constexpr const char* kStartupSceneName = "splash";
// Seconds of real time the name shows before the start-up flow starts.
inline constexpr float kSplashSeconds = 1.0f;

void buildStartupScene(Scene& scene);

}  // namespace gloom
