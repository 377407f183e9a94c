/*
 * Puts the game into an engine: it gives the starting gift, fills the resource store with art,
 * sounds and templates, and registers a builder under each scene name. Installing comes before
 * loading a scene, since scenes are looked up by these names and their builders draw on the stored
 * resources. The rest serves a scene that is already loaded: the report fields and the autoplay
 * bot.
 */
#include "content/Game.h"

#include "content/RunReport.h"
#include "content/art/ArtLibrary.h"
#include "content/bot/Autoplay.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/CreditsScene.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/HomeScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/PhysicsDemoScene.h"
#include "content/scenes/RunScene.h"
#include "content/scenes/StartupScene.h"
#include "content/scenes/TutorialScenes.h"
#include "content/sound/SoundBank.h"
#include "content/templates/GhostTemplates.h"
#include "content/templates/HazardTemplates.h"
#include "content/templates/PickupTemplates.h"
#include "content/templates/RowTemplates.h"
#include "core/Balances.h"
#include "core/PlayerManagerLinks.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"

namespace gloom {

namespace {

void installArtAndSounds(Engine& engine) {
    auto& resources = engine.service<ResourceStore>();
    auto& textures = engine.service<TextureStore>();
    // A missing text is no error here: the art is then registered with an empty one.
    const std::string colours = resources.text("Environments").value_or("");
    for (auto& [path, sprite] : registerGameArt(textures, colours)) resources.addSprite(path, sprite);
    SoundBank bank;
    // The "Sounds/" prefix is part of the key that menus ask for, as in "Sounds/buttonIn";
    // changing it here alone would leave them without sound.
    for (const AudioClipRef& clip : bank.clips()) resources.addSprite("Sounds/" + clip->name, clip);
    registerCameraSounds(resources);
}

void installTemplates(Engine& engine) {
    auto& resources = engine.service<ResourceStore>();
    registerPickupTemplates(resources);
    registerHazardTemplates(resources);
    registerGhostTemplates(resources);
    registerRowTemplates(resources);
}

}  // namespace

void installGame(GameInstall& install) {
    Engine& engine = install.engine;
    // The profile store is optional, so an engine without one is installed without the gift.
    if (auto* profile = engine.tryService<ProfileStore>()) Balances::giveStartingGift(*profile);
    installArtAndSounds(engine);
    installTemplates(engine);
    engine.provide<PlayerManagerLinks>(gameRunLinks());
    SceneManager& scenes = engine.scenes();
    scenes.registerScene(kStartupSceneName, buildStartupScene);
    scenes.registerScene("scene 1", buildHomeScene);
    // startAutoplay compares against this same name, so the two have to change together.
    scenes.registerScene("gameE0", buildRunScene);
    scenes.registerScene(kLoadingSceneName, buildLoadingScene);
    scenes.registerScene(kCreditsSceneName, buildCreditsScene);
    scenes.registerScene("tutorial", buildTutorialScene);
    scenes.registerScene("tutorial3", buildTutorial3Scene);
    scenes.registerScene("physicsDemo", buildPhysicsDemoScene);
    scenes.registerScene("demo", buildDemoScene);
}

std::string startupSceneName() {
    return kStartupSceneName;
}

void addGameReport(nlohmann::ordered_json& report, Scene& scene) {
    addRunReport(report, scene);
    // The field is left out, not written as empty, when no bot is in the scene.
    if (scene.findComponent<Autoplay>()) report["autoplay"] = autoplayReport(scene);
}

void startAutoplay(Scene& scene) {
    // May be called after each load: scenes other than the run are passed over, and a scene that
    // already has an Autoplay component does not get a second one.
    if (scene.name() == "gameE0" && !scene.findComponent<Autoplay>()) attachAutoplay(scene);
}

}  // namespace gloom
