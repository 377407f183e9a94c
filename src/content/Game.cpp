#include "content/Game.h"

#include "content/DemoScene.h"
#include "platform/scene/Engine.h"

namespace gloom {

void installGame(GameInstall& install) {
    SceneManager& scenes = install.engine.scenes();
    scenes.registerScene("demo", buildDemoScene);
}

std::string startupSceneName() { return "demo"; }

void addGameReport(nlohmann::ordered_json& /*report*/, Scene& /*scene*/) {}

}  // namespace gloom
