#include "content/Game.h"

#include "content/ArtLibrary.h"
#include "content/CameraRig.h"
#include "content/DemoScene.h"
#include "content/GhostTemplates.h"
#include "content/RowTemplates.h"
#include "content/SoundBank.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Engine.h"
#include "platform/services/ResourceStore.h"

namespace gloom {

namespace {

void installArtAndSounds(Engine& engine) {
    auto& resources = engine.service<ResourceStore>();
    auto& textures = engine.service<TextureStore>();
    const std::string colours = resources.text("Environments").value_or("");
    for (auto& [path, sprite] : registerGameArt(textures, colours)) resources.addSprite(path, sprite);
    SoundBank bank;
    for (const AudioClipRef& clip : bank.clips()) resources.addSprite("Sounds/" + clip->name, clip);
    registerCameraSounds(resources);
}

void installTemplates(Engine& engine) {
    auto& resources = engine.service<ResourceStore>();
    registerGhostTemplates(resources);
    registerRowTemplates(resources);
}

}  // namespace

void installGame(GameInstall& install) {
    Engine& engine = install.engine;
    installArtAndSounds(engine);
    installTemplates(engine);
    SceneManager& scenes = engine.scenes();
    scenes.registerScene("demo", buildDemoScene);
}

std::string startupSceneName() { return "demo"; }

void addGameReport(nlohmann::ordered_json& /*report*/, Scene& /*scene*/) {}

}  // namespace gloom
