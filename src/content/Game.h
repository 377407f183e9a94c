#pragma once
// Installing the game into an engine: art, sounds, templates, text resources and every scene.

#include <nlohmann/json.hpp>

#include <string>

namespace gloom {

class Engine;
class Scene;

struct GameInstall {
    Engine& engine;
    std::string assetsDir;
};

void installGame(GameInstall& install);
std::string startupSceneName();

// The game's own fields of the headless report and of each trace line (player, darkness, camera...).
void addGameReport(nlohmann::ordered_json& report, Scene& scene);

// The autoplay bot plays every run scene that loads (headless --autoplay).
void startAutoplay(Scene& scene);

}  // namespace gloom
