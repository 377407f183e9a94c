#include "content/scenes/TwoPlayerSetup.h"

#include <string>

#include "content/scenes/CameraRig.h"
#include "content/screens/RunPanels.h"
#include "content/screens/UiKit.h"
#include "content/templates/EnvironmentContent.h"
#include "content/templates/RowTemplates.h"
#include "core/BodyContacts.h"
#include "core/CameraFollow.h"
#include "core/PlayerManager.h"
#include "core/PullAndRelease.h"
#include "frontend/DarkInitManager.h"
#include "platform/anim/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/SoftBody.h"
#include "platform/physics/SoftBodySpriteLink.h"
#include "platform/render/Camera.h"
#include "platform/render/SoftBodyRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/HitFlash.h"
#include "presentation/IntroCountdown.h"
#include "presentation/PresentationSetup.h"
#include "world/BgManager.h"
#include "world/MultiplayerManager.h"
#include "world/PlayerFeatures.h"
#include "world/SpawnManager.h"

namespace gloom {

using namespace ui;

namespace {

constexpr float kSecondStartX = 0.9f;
// Each half shows its blob low in its view with room to tap below it: the cameras aim this far above
// the blob's height + 1 (instead of the single-player 1.5).
constexpr Vec2 kFollowOffset{0, 0.3f};
// The intro hint of each player, in that player's half between its HUD and its blob (reference units
// from the screen's middle; the second player's turned toward that player), a little flatter than in
// single-player mode.
constexpr float kHintY = 545;
constexpr Vec2 kHintSize{980, 200};
// The intro's countdown in each half, between the line and the hint.
constexpr float kCountdownY = 300;
constexpr Vec2 kCountdownSize{220, 220};
constexpr float kCountdownFont = 170;

// The blob's five sounds, in the order the contact handler plays them (as on the first player).
constexpr const char* kBodySounds[5] = {"Sounds/explosion", "Sounds/whoosh", "Sounds/key", "Sounds/chest",
                                        "Sounds/coin"};

// The second blob: the same parts as the first player's, with its own run, inactive until the set-up.
SceneObject& buildSecondPlayer(UiKit& kit, PlayerManager& first) {
    Scene& scene = kit.scene();
    SceneObject& player = scene.createObject("secondPlayer");
    player.setTag("Arm");
    player.transform().setPosition({kSecondStartX, 0, 0});
    auto& body = player.addComponent<SoftBody>();
    body.setGravityEnabled(false);  // it floats until its first tap
    // The blob's outline collider, which the soft body would otherwise add while waking: this object
    // wakes when the set-up activates it, and an object must not gain components while it wakes them.
    player.addComponent<Collider2D>();
    auto& link = player.addComponent<SoftBodySpriteLink>();
    if (SpriteRef look = kit.sprite("Player/black1")) link.sprites = {look};
    player.addComponent<SoftBodyRenderer>();
    player.addComponent<PlayerFeatures>();
    auto& pull = player.addComponent<PullAndRelease>();
    pull.setEnabled(false);
    auto& spawn = player.addComponent<SpawnManager>();
    spawn.setEnabled(false);
    configureSpawnManager(spawn);
    auto& pm = player.addComponent<PlayerManager>();
    pm.spawnManager = spawn;
    player.addComponent<BodyContacts>();
    player.addComponent<HitFlash>();
    for (const char* path : kBodySounds) kit.addSound(player, path).volume = 0.8f;
    // What the two players share: the darkness, the markers, the effects, the pause panel and menus.
    pm.darkness = first.darkness;
    pm.heightBest = first.heightBest;
    pm.worldBest = first.worldBest;
    pm.explosionsX = first.explosionsX;
    pm.explosionTemplate = first.explosionTemplate;
    pm.coinTemplate = first.coinTemplate;
    pm.textInGame = first.textInGame;
    pm.pauseAnimation = first.pauseAnimation;
    pm.buttonManager = first.buttonManager;
    pm.bgManager = first.bgManager;
    pm.cameraCanvas = first.cameraCanvas;
    pm.darkInit = first.darkInit;

    // Its own shield ring.
    SceneObject& shield = player.createChild("shieldEffect");
    shield.transform().setLocalPosition({0, 0, -0.2f});
    auto& ring = shield.addComponent<SpriteRenderer>(kit.sprite("World/ring"));
    ring.color = Color{0.5f, 0.85f, 1.0f, 0.85f};
    if (ring.sprite && ring.sprite->worldSize().x > 0) {
        const float k = 1.5f / ring.sprite->worldSize().x;
        shield.transform().setLocalScale({k, k, 1});
    }
    shield.setActive(false);
    pm.shieldEffect = shield;

    player.setActive(false);
    return player;
}

// The second player's counters: life, height, coins and explosions along the top of its view.
SceneObject& buildSecondCounters(UiKit& kit, PlayerManager& second, MultiplayerManager& manager) {
    SceneObject& canvas = kit.canvas("secondCounters", 11, true);  // its rect now: it wakes when the set-up shows it

    SceneObject& lifeGroup = canvas.createChild("lifeGroup");
    UiKit::place(lifeGroup, kTopLeft, {230, -80}, {400, 110});
    kit.icon(lifeGroup, "heart", "UI/iconHeart", kCentre, {-150, 0}, 80);
    Slider& bar = kit.bar(lifeGroup, "secondPlayerLifeSlider", kCentre, {30, 0}, {240, 40}, kPink, false);
    bar.setValue(1);
    Text& lifeText =
        UiKit::label(lifeGroup, "secondPlayerLifeText", kCentre, {30, 0}, {240, 40}, 34, kText, "100", true);
    manager.secondPlayerLifeSlider = bar;
    manager.secondPlayerLifeText = lifeText;

    SceneObject& heightBack = kit.panel(canvas, "heightPanel", kTop, {0, -80}, {380, 110}, kShade);
    heightBack.getComponent<UiImage>()->raycastTarget = false;
    Text& height = UiKit::label(heightBack, "heightText", kCentre, {0, 0}, {360, 100}, 62, kText, "0 km", true);
    second.heightText = height;

    SceneObject& group = canvas.createChild("countersGroup");
    UiKit::place(group, kTopRight, {-190, -110}, {340, 200});
    second.countersGroup = group;
    const char* looks[2] = {"UI/iconCoin", "Items/explosion"};
    second.UITexts.clear();
    for (int i = 0; i < 2; ++i) {
        const float y = i == 0 ? 40.0f : -45.0f;
        kit.icon(group, i == 0 ? "coinIcon" : "explosionIcon", looks[i], kCentre, {-100, y}, 70);
        Text& t = UiKit::label(group, "UITexts" + std::to_string(i), kCentre, {50, y}, {220, 90}, 54, kText,
                               TextAlign::MiddleLeft, true);
        t.text = std::to_string(second.counters[static_cast<std::size_t>(i)]);
        second.UITexts.emplace_back(t);
    }
    second.countersCanvas = canvas;
    canvas.setActive(false);
    return canvas;
}

// The second player's end screen: its own word in its half (turned toward it), the other's below.
void buildSecondEndCanvas(UiKit& kit, PlayerManager& second) {
    SceneObject& end = kit.canvas("secondEndCanvas", 25, true);  // its rect now: it wakes at the end of the run
    UiKit::cover(end, "dim", kDimmer);
    second.multiEndText.clear();
    for (int i = 0; i < 2; ++i) {
        Text& t = UiKit::label(end, "multiEndText" + std::to_string(i), kCentre, {0, i == 0 ? 480.0f : -480.0f},
                               {900, 200}, 120, i == 0 ? kGold : kSoft, TextAlign::MiddleCenter, true);
        if (i == 0) t.object().transform().setLocalEulerAngles({0, 0, 180});
        second.multiEndText.emplace_back(t);
    }
    addTwoPlayerHome(kit, end);
    second.endCanvas = end;
    end.setActive(false);
}

// The copy of the main camera: built by the same builder, given the original's settings, and its own
// environment following nobody yet (the set-up gives it the second player). The original's view moves
// to "Camera1" and stops drawing "Camera2"; the copy keeps its own camera element.
SceneObject& copyMainCamera(SceneObject& main) {
    Scene& scene = main.scene();
    SceneObject& copy = buildMainCamera(scene);
    copy.setName("secondCamera");
    copy.transform().setPosition(main.transform().position());
    copy.transform().setEulerAngles(main.transform().eulerAngles());
    if (auto* original = main.getComponent<Camera>()) {
        if (auto* camera = copy.getComponent<Camera>()) camera->copySettingsFrom(*original);
        original->removeLayer(MultiplayerManager::kCamera2Layer);
    }
    if (auto* original = main.getComponent<CameraFollow>()) {
        if (auto* follow = copy.getComponent<CameraFollow>()) {
            follow->target = original->target;
            follow->smoothSpeed = original->smoothSpeed;
            follow->offset = original->offset;
            follow->moveEverywhere = original->moveEverywhere;
        }
    }
    BgManager& bg = addEnvironment(scene, copy, nullptr);
    if (auto* original = main.getComponent<BgManager>()) {
        bg.bg = original->bg;
        bg.darknessElement = original->darknessElement;
        // The original attaches its camera element to the main camera; the copy carries its own.
        if (original->index >= 0 && static_cast<std::size_t>(original->index) < bg.cameraElements.size()) {
            const Template& element = bg.cameraElements[static_cast<std::size_t>(original->index)];
            if (element) {
                SceneObject& piece = scene.instantiate(element, copy.transform().position() + Vec3{0, -1.5f, 5});
                piece.transform().setParent(&copy.transform(), true);
            }
        }
        bg.cameraElements.clear();
    }
    std::vector<Transform*> pending = main.transform().children();
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        t->object().setLayer(MultiplayerManager::kCamera1Layer);
        for (Transform* c : t->children()) pending.push_back(c);
    }
    return copy;
}

// The main camera aims lower, so its blob starts inside the lower half with room below it; the copy
// of the camera takes the same aim.
void frameBothHalves(Scene& scene, PlayerManager& first) {
    Camera* main = Camera::main(scene);
    auto* follow = main ? main->object().getComponent<CameraFollow>() : nullptr;
    if (!follow) return;
    follow->offset = kFollowOffset;
    const Vec2 aim = follow->aim(first.object().transform().position());
    main->object().transform().setPosition({aim.x, aim.y, 0});
}

// The intro hint goes into the first player's half and a copy, turned, into the second player's: none
// straddles the line between the halves.
void splitIntroHint(UiKit& kit, Scene& scene) {
    SceneObject* plate = scene.findIncludingInactive("hintPlate");
    SceneObject* dark = plate ? plate->parent() : nullptr;
    auto* words = dark ? dark->getComponent<DarkInitManager>() : nullptr;
    if (!words) return;
    UiKit::place(*plate, kCentre, {0, -kHintY}, kHintSize);
    if (SceneObject* words0 = plate->findChild("hint"))
        UiKit::place(*words0, kCentre, {0, 0}, kHintSize - Vec2{40, 20});
    SceneObject& other =
        kit.panel(*dark, "hintPlate2", kCentre, {0, kHintY}, kHintSize, plate->getComponent<UiImage>()->color);
    other.getComponent<UiImage>()->raycastTarget = false;
    other.transform().setLocalEulerAngles({0, 0, 180});
    Text& hint = UiKit::label(other, "hint2", kCentre, {0, 0}, kHintSize - Vec2{40, 20}, 56, kText,
                              TextAlign::MiddleCenter, true);
    words->texts.emplace_back(hint);
    addBlinkingHint(hint.object());
    // The countdown too: one in each half, between the line and the hint.
    SceneObject* count = dark->findChild("introCountdown");
    auto* countdown = dark->getComponent<IntroCountdown>();
    if (!count || !countdown) return;
    UiKit::place(*count, kCentre, {0, -kCountdownY}, kCountdownSize);
    count->getComponent<Text>()->fontSize = kCountdownFont;
    Text& second = UiKit::label(*dark, "introCountdown2", kCentre, {0, kCountdownY}, kCountdownSize, kCountdownFont,
                                count->getComponent<Text>()->color, TextAlign::MiddleCenter, true);
    second.object().transform().setLocalEulerAngles({0, 0, 180});
    auto& secondCountdown = dark->addComponent<IntroCountdown>();
    secondCountdown.label = second;
    secondCountdown.endsAt = countdown->endsAt;
}

}  // namespace

void addTwoPlayerSetup(Scene& scene) {
    if (!MultiplayerManager::multiStored(scene)) return;
    SceneObject* firstObject = scene.findIncludingInactive("Player");
    PlayerManager* first = firstObject ? firstObject->getComponent<PlayerManager>() : nullptr;
    if (!first) return;
    UiKit kit(scene);

    SceneObject& holder = scene.createObject("MultiplayerManager");
    auto& manager = holder.addComponent<MultiplayerManager>();
    SceneObject& second = buildSecondPlayer(kit, *first);
    PlayerManager& secondManager = *second.getComponent<PlayerManager>();
    SceneObject& counters = buildSecondCounters(kit, secondManager, manager);
    buildSecondEndCanvas(kit, secondManager);

    frameBothHalves(scene, *first);
    splitIntroHint(kit, scene);

    manager.secondPlayer = second;
    manager.secondCounters = counters;
    manager.firstPlayer = *first;
    if (Camera* main = Camera::main(scene)) manager.mainCamera = main->object();
    manager.copyCamera = copyMainCamera;
    if (first->canvasUI) manager.mainCameraCanvases.emplace_back(first->canvasUI);
    // The first player's counters slide in by a clip that finds them by name on their canvas, so they
    // stay where they are and only hang from the top of the lower half.
    if (first->countersGroup) {
        if (auto* rect = first->countersGroup->getComponent<RectTransform>()) {
            rect->anchorMin = {1, 0.5f};
            rect->anchorMax = {1, 0.5f};
        }
    }

    // Canvases that first show at the end of a two-player run get their rect now: a canvas adds it
    // while waking, and an object must not gain components while it wakes them.
    for (SceneObject* c : {first->endCanvas.get(), first->cameraCanvas.get()}) {
        if (c && !c->getComponent<RectTransform>()) c->addComponent<RectTransform>();
    }
    // The first player's end words: the other's word is read from across the phone.
    if (first->multiEndText.size() > 1 && first->multiEndText[1]) {
        first->multiEndText[1]->object().transform().setLocalEulerAngles({0, 0, 180});
    }
    // The pause panel's resume button lets both players go on; the pause button holds both, as the
    // back key does.
    if (SceneObject* resume = scene.findIncludingInactive("resumeButton")) {
        if (auto* button = resume->getComponent<Button>()) {
            Ref<PlayerManager> other(secondManager);
            button->onClick.addListener([other] {
                if (other) other->callPauseTrigger(false);
            });
        }
    }
    if (SceneObject* pause = scene.findIncludingInactive("pauseButton")) {
        if (auto* button = pause->getComponent<Button>()) {
            button->onClick.addListener([other = Ref<PlayerManager>(secondManager)] {
                if (other && !other->pause) other->callPauseTrigger(true);
            });
        }
    }
}

}  // namespace gloom
