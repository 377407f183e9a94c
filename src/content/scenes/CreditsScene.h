#pragma once
// The credits scene "credits": who made the game and what it is made with, and a button back home.

namespace gloom {

class Scene;

inline constexpr const char* kCreditsSceneName = "credits";

void buildCreditsScene(Scene& scene);

}  // namespace gloom
