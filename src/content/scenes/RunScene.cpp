/*
 * Assembles the run from the camera and the blob outwards, since the later builders take the
 * player, its PlayerManager or the run panels as arguments. The PlayerManager is the hub: it is
 * handed the spawner, the darkness, the two markers and the effect templates. The blob starts at
 * rest, with gravity, jump control and spawner switched off. Calls from the run core to menus,
 * climb and services pass through GameRunLinks, which tolerates a player without a spawner,
 * background or counter.
 */
#include "content/scenes/RunScene.h"

#include <memory>
#include <string>

#include "content/scenes/CameraRig.h"
#include "content/scenes/TwoPlayerSetup.h"
#include "content/screens/LeaderboardScreen.h"
#include "content/screens/MenuPanels.h"
#include "content/screens/QuestContent.h"
#include "content/screens/RunPanels.h"
#include "content/screens/SuperpowerButton.h"
#include "content/templates/EnvironmentContent.h"
#include "content/templates/RowTemplates.h"
#include "core/BodyContacts.h"
#include "core/CameraFollow.h"
#include "core/PlayerManager.h"
#include "core/PlayerManagerLinks.h"
#include "core/PullAndRelease.h"
#include "frontend/ButtonManager.h"
#include "frontend/GPGSIds.h"
#include "frontend/InformationElementsManager.h"
#include "frontend/LanguageManager.h"
#include "frontend/LeaderboardInformations.h"
#include "platform/anim/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SoftBody.h"
#include "platform/physics/SoftBodySpriteLink.h"
#include "platform/render/GradientBackground.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/SoftBodyRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "presentation/AnalogGlitch.h"
#include "presentation/HitFlash.h"
#include "presentation/PresentationSetup.h"
#include "progression/ExtraCounterManager.h"
#include "world/BestRunGhost.h"
#include "world/BgManager.h"
#include "world/GhostManager.h"
#include "world/PlayerFeatures.h"
#include "world/SpawnManager.h"

namespace gloom {

namespace {

// Forwards the run core's calls to the game's components. No state of its own.
class GameRunLinks final : public PlayerManagerLinks {
public:
    std::string localisedString(Scene& scene, int n) override { return LanguageManager::getStringInLanguage(scene, n); }
    bool leaderboardTop(PlayerManager& player, const std::string& id, std::function<void(float)> answer) override {
        // The run's answers guard themselves: the end-of-run line is logged even after the player is gone.
        LeaderboardInformations::getLeaderboardInformationTop(player.scene(), id, std::move(answer));
        // Returned unconditionally, so it says nothing about the result, which reaches the caller
        // through the callback.
        return true;
    }
    std::string gameServicesId(Scene& scene, const std::string& name) override {
        return GPGSIds::of(scene).byName(name);
    }
    void enableSpawnManager(PlayerManager& player) override {
        if (SpawnManager* spawn = spawner(player)) spawn->setEnabled(true);
    }
    std::array<int, 2> spawnedPickups(PlayerManager& player) override {
        SpawnManager* spawn = spawner(player);
        return spawn ? spawn->pickupsSpawned : std::array<int, 2>{0, 0};
    }
    void switchDark(PlayerManager& player) override {
        if (BgManager* bg = player.bgManager.get()) bg->switchDark();
    }
    // The tally and the end position are stored before the counter is set, so that setCounter
    // already finds this run's values on the ButtonManager. Without a ButtonManager the result is
    // dropped.
    void setCounter(PlayerManager& player, int aCoin, float aHeight) override {
        if (ButtonManager* buttons = player.buttonManager.get()) {
            buttons->lastRun = player.tally().toText();
            buttons->pos = player.object().transform().position();  // where the run ended
            buttons->setCounter(aCoin, aHeight);
        }
    }
    void setExtraCounter(PlayerManager& player, int i) override {
        if (ExtraCounterManager* counter = player.extraCounter.get()) counter->setString(i);
    }
    // A ghost is recognised by its GhostManager component, not by its name or tag.
    bool isGhost(SceneObject& object) override { return object.getComponent<GhostManager>() != nullptr; }
    void destroyGhost(SceneObject& object) override {
        if (auto* ghost = object.getComponent<GhostManager>()) ghost->destroyGhost();
    }
    void checkIfFirst(Scene& scene, int i) override { InformationElementsManager::checkIfFirst(scene, i); }
    bool setGlitch(Scene& scene, bool enabled, float amount) override {
        return AnalogGlitch::set(scene, enabled, amount);
    }

private:
    // Looks the spawner up on the player's object the first time and keeps it in the
    // PlayerManager. If there is none the result is null, which the callers check, and the next
    // call searches again.
    static SpawnManager* spawner(PlayerManager& player) {
        if (!player.spawnManager) player.spawnManager = player.object().getComponent<SpawnManager>();
        return player.spawnManager.get();
    }
};

constexpr float kDarknessStartY = -8;

// The blob's five sounds, in the order the contact handler plays them.
constexpr const char* kBodySounds[5] = {"Sounds/explosion", "Sounds/whoosh", "Sounds/key", "Sounds/chest",
                                        "Sounds/coin"};

// Without a resource store the blob still gets its full set of components, but no look, sounds or
// effects.
SceneObject& buildPlayer(Scene& scene, ResourceStore* resources) {
    SceneObject& player = scene.createObject("Player");
    player.setTag("Arm");
    player.transform().setPosition({0, 0, 0});
    auto& body = player.addComponent<SoftBody>();
    body.setGravityEnabled(false);  // it floats until the first tap
    auto& link = player.addComponent<SoftBodySpriteLink>();
    if (resources) {
        if (SpriteRef look = resources->sprite<Sprite>("Player/1")) link.sprites = {look};
    }
    player.addComponent<SoftBodyRenderer>();
    player.addComponent<PlayerFeatures>();
    auto& pull = player.addComponent<PullAndRelease>();
    pull.setEnabled(false);  // the first tap turns it on
    auto& spawn = player.addComponent<SpawnManager>();
    // Stays off until the run core calls enableSpawnManager; it is configured below while it is
    // still idle.
    spawn.setEnabled(false);
    configureSpawnManager(spawn);
    auto& pm = player.addComponent<PlayerManager>();
    // Set here so that spawner() needs no search.
    pm.spawnManager = spawn;
    player.addComponent<BodyContacts>();
    player.addComponent<HitFlash>();  // the blob flashes when it is hurt
    // The sources are told apart by their order, from explosion at 0 to coin at 4. One is added
    // for each path even when there is no clip to load, so the positions never shift.
    for (const char* path : kBodySounds) {
        auto& source = player.addComponent<AudioSource>();
        if (resources) source.clip = resources->sprite<AudioClip>(path);
        source.volume = 0.8f;
    }
    if (resources) {
        // An unknown path gives an empty Template instead of a null pointer, so the fields below
        // can be assigned without a check.
        auto effect = [resources](const char* path) {
            const Template* t = resources->getTemplate(path);
            return t ? *t : Template{};
        };
        pm.explosionsX = effect("Effects/ExplosionsX");
        pm.explosionTemplate = effect("Effects/ExplosionTaken");
        pm.coinTemplate = effect("Effects/CoinTaken");
        pm.textInGame = effect("Effects/TextInGame");
    }
    return player;
}

// The darkness: a gloom whose top edge fades in a unit above the object and which is fully dark from
// five units below it (the line below which the blob is lost).
SceneObject& buildDarkness(Scene& scene) {
    SceneObject& darkness = scene.createObject("darkness");
    darkness.transform().setPosition({0, kDarknessStartY, 1.5f});
    SceneObject& gloom = darkness.createChild("gloom");
    // The quad is 20 high and centred 9 below the object, so it reaches from 1 above it to 19
    // below. With the start at y = -8 its top edge is at -7, below the blob at 0.
    gloom.transform().setLocalPosition({0, -9, 0});
    auto material = std::make_shared<Material>("Darkness");
    material->setColor(GradientBackground::kTopColor, Color{0.06f, 0.02f, 0.12f, 0});
    material->setColor(GradientBackground::kMidColor, Color{0.05f, 0.02f, 0.10f, 0.88f});
    material->setColor(GradientBackground::kBotColor, Color{0.02f, 0.0f, 0.04f, 1});
    auto& quad = gloom.addComponent<GradientBackground>(material);
    quad.width = 14;
    quad.height = 20;
    quad.midPoint = 0.62f;
    return darkness;
}

// A dashed line across the climb with a small label, at a height.
SceneObject& buildMarker(Scene& scene, const std::string& name, const std::string& caption, Color colour, float z) {
    SceneObject& marker = scene.createObject(name);
    marker.transform().setPosition({0, -1000, z});  // placed when the run starts
    auto& line = marker.addComponent<LineRenderer>();
    // The points are relative to the marker, so moving the object carries the line along with its
    // label. In world space the line would stay behind when the marker is placed.
    line.useWorldSpace = false;
    line.setPositions({{-3.2f, 0, 0}, {3.2f, 0, 0}});
    line.setWidth(0.05f);
    line.setColor(colour);
    SceneObject& label = marker.createChild("label");
    label.transform().setLocalPosition({-2.1f, 0.28f, 0});
    auto& text = label.addComponent<TextMesh>(caption);
    text.characterSize = 0.3f;
    text.bold = true;
    text.color = colour;
    return marker;
}

// The ghost of the best run: the chosen look, see-through, the blob's size, with its height above it.
void buildBestRunGhost(Scene& scene, PlayerManager& pm, ResourceStore* resources) {
    SceneObject& ghost = scene.createObject("bestRunGhost");
    ghost.transform().setPosition({0, -1000, 0.5f});  // behind the blob; placed by its track
    auto& component = ghost.addComponent<BestRunGhost>();
    component.player = pm;
    const ProfileStore* profile = scene.engine().tryService<ProfileStore>();
    const int look = profile ? profile->getInt("Player", 0) : 0;
    SceneObject& body = ghost.createChild("look");
    // The stored look counts from 0 and the resource names from 1: a stored 2 loads "Player/3".
    // With no profile the look is 0, and a number without a sprite falls back to the first look.
    SpriteRef sprite = resources ? resources->sprite<Sprite>("Player/" + std::to_string(look + 1)) : nullptr;
    if (!sprite && resources) sprite = resources->sprite<Sprite>("Player/1");
    auto& renderer = body.addComponent<SpriteRenderer>(sprite);
    renderer.color = Color{0.85f, 0.95f, 1.0f, BestRunGhost::kAlpha};
    const float across = 2 * pm.object().getComponent<SoftBody>()->radius;
    // Skips a missing sprite and a zero width, which would divide by zero. With a radius of 0.5
    // and a sprite 2 units wide, across is 1 and k is 0.5; the same factor on both axes keeps the
    // proportions.
    if (sprite && sprite->worldSize().x > 0) {
        const float k = across / sprite->worldSize().x;
        body.transform().setLocalScale({k, k, 1});
    }
    component.look = renderer;
    // A child of the ghost and not of the scaled look, so the sprite's size does not change the
    // size of the letters.
    SceneObject& label = ghost.createChild("height");
    label.transform().setLocalPosition({0, across * 0.9f, 0});
    auto& text = label.addComponent<TextMesh>("");
    text.characterSize = 0.22f;
    text.bold = true;
    text.color = Color{0.85f, 0.95f, 1.0f, 1};
    component.heightText = text;
}

}  // namespace

PlayerManagerLinks& gameRunLinks() {
    // Created on the first call and kept until the program ends, so the reference handed to the
    // engine stays valid across scenes. Having no state, one object can serve them all.
    static GameRunLinks links;
    return links;
}

void buildRunScene(Scene& scene) {
    Engine& engine = scene.engine();
    // Links already on the engine are kept, so a program can provide its own before the scene is
    // built.
    if (!engine.tryService<PlayerManagerLinks>()) engine.provide<PlayerManagerLinks>(gameRunLinks());
    ResourceStore* resources = engine.tryService<ResourceStore>();

    scene.system<PhysicsWorld>().setGravity({0, -9.81f});
    SceneObject& camera = buildMainCamera(scene);
    SceneObject& player = buildPlayer(scene, resources);
    // Dereferenced without a check because buildPlayer always adds the component.
    auto& pm = *player.getComponent<PlayerManager>();
    if (auto* follow = camera.getComponent<CameraFollow>()) follow->target = player;
    buildSideWalls(scene, player);

    pm.darkness = buildDarkness(scene);
    // The depths differ on purpose: larger z lies further back, so the darkness at 1.5 sits
    // between this marker at 1 and the world's at 2.
    pm.heightBest = buildMarker(scene, "heightBest", "BEST", Color{1.0f, 0.82f, 0.25f, 0.9f}, 1);
    pm.worldBest = buildMarker(scene, "worldBest", "WORLD", Color{0.55f, 0.85f, 1.0f, 0.9f}, 2);
    buildBestRunGhost(scene, pm, resources);

    // Kept because the superpower button further down is added to these panels.
    SceneObject& hud = buildRunPanels(scene, pm);
    addQuestsToRun(scene, player);
    addRunMenus(scene, player);  // the reloading revival (ButtonManager.resetLife) for the scene's buttons
    addClimbWorld(scene, player);
    addLeaderboardScreen(scene);
    buildBgElements(scene);
    addSuperpowerButton(scene, hud, player);
    addRunPresentation(scene);
    addTwoPlayerSetup(scene);  // only when the stored "Multi" asks for two players
}

}  // namespace gloom
