#include "content/TwoPlayerSetup.h"

#include <string>

#include "content/CameraRig.h"
#include "content/EnvironmentContent.h"
#include "content/RowTemplates.h"
#include "core/BodyContacts.h"
#include "core/CameraFollow.h"
#include "core/PlayerManager.h"
#include "core/PullAndRelease.h"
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
#include "platform/services/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "world/BgManager.h"
#include "world/MultiplayerManager.h"
#include "world/PlayerFeatures.h"
#include "world/SpawnManager.h"

namespace gloom {

namespace {

constexpr Color kText{0.97f, 0.96f, 1.0f, 1};
constexpr Color kShade{0.10f, 0.07f, 0.20f, 0.55f};
constexpr Color kPink{0.98f, 0.45f, 0.55f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.25f, 1};
constexpr Color kSoft{0.78f, 0.74f, 0.92f, 1};
constexpr float kSecondStartX = 0.9f;

// The blob's five sounds, in the order the contact handler plays them (as on the first player).
constexpr const char* kBodySounds[5] = {"Sounds/explosion", "Sounds/whoosh", "Sounds/key", "Sounds/chest",
                                        "Sounds/coin"};

SpriteRef spriteAt(ResourceStore* resources, const std::string& path) {
    return resources ? resources->sprite<Sprite>(path) : nullptr;
}

RectTransform& place(SceneObject& o, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rect = o.addComponent<RectTransform>();
    rect.set(anchor, anchor, {0.5f, 0.5f}, position, size);
    return rect;
}

Text& label(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
            Color color, TextAlign align = TextAlign::MiddleCenter) {
    SceneObject& o = parent.createChild(name);
    place(o, anchor, position, size);
    auto& text = o.addComponent<Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = align;
    text.bold = true;
    return text;
}

UiImage& icon(SceneObject& parent, const std::string& name, SpriteRef look, Vec2 anchor, Vec2 position, float size) {
    SceneObject& o = parent.createChild(name);
    place(o, anchor, position, {size, size});
    auto& image = o.addComponent<UiImage>();
    image.sprite = std::move(look);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

Slider& lifeBar(SceneObject& parent, ResourceStore* resources, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& o = parent.createChild("secondPlayerLifeSlider");
    place(o, anchor, position, size);
    auto& back = o.addComponent<UiImage>();
    back.sprite = spriteAt(resources, "UI/sliderBack");
    back.color = Color{1, 1, 1, 0.9f};
    back.raycastTarget = false;
    SceneObject& area = o.createChild("Fill Area");
    area.addComponent<RectTransform>().stretch(6);
    SceneObject& fillObject = area.createChild("Fill");
    auto& fillRect = fillObject.addComponent<RectTransform>();
    fillRect.stretch();
    auto& fill = fillObject.addComponent<UiImage>();
    fill.sprite = spriteAt(resources, "UI/sliderFill");
    fill.color = kPink;
    fill.raycastTarget = false;
    auto& slider = o.addComponent<Slider>();
    slider.fillRect = fillRect;
    slider.interactable = false;
    slider.setValue(1);
    return slider;
}

// The second blob: the same parts as the first player's, with its own run, inactive until the set-up.
SceneObject& buildSecondPlayer(Scene& scene, PlayerManager& first, ResourceStore* resources) {
    SceneObject& player = scene.createObject("secondPlayer");
    player.setTag("Arm");
    player.transform().setPosition({kSecondStartX, 0, 0});
    auto& body = player.addComponent<SoftBody>();
    body.setGravityEnabled(false);  // it floats until its first tap
    // The blob's outline collider, which the soft body would otherwise add while waking: this object
    // wakes when the set-up activates it, and an object must not gain components while it wakes them.
    player.addComponent<Collider2D>();
    auto& link = player.addComponent<SoftBodySpriteLink>();
    if (SpriteRef look = spriteAt(resources, "Player/black1")) link.sprites = {look};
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
    for (const char* path : kBodySounds) {
        auto& source = player.addComponent<AudioSource>();
        if (resources) source.clip = resources->sprite<AudioClip>(path);
        source.volume = 0.8f;
    }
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
    auto& ring = shield.addComponent<SpriteRenderer>(spriteAt(resources, "World/ring"));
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
SceneObject& buildSecondCounters(Scene& scene, PlayerManager& second, ResourceStore* resources,
                                 MultiplayerManager& manager) {
    SceneObject& canvas = scene.createObject("secondCounters");
    canvas.addComponent<Canvas>().sortOrder = 11;
    canvas.addComponent<RectTransform>();  // now: it wakes later, when the set-up shows it
    const Vec2 topLeft{0, 1}, top{0.5f, 1}, topRight{1, 1}, centre{0.5f, 0.5f};

    SceneObject& lifeGroup = canvas.createChild("lifeGroup");
    place(lifeGroup, topLeft, {230, -80}, {400, 110});
    icon(lifeGroup, "heart", spriteAt(resources, "UI/iconHeart"), centre, {-150, 0}, 80);
    Slider& bar = lifeBar(lifeGroup, resources, centre, {30, 0}, {240, 40});
    Text& lifeText = label(lifeGroup, "secondPlayerLifeText", centre, {30, 0}, {240, 40}, 34, kText);
    lifeText.text = "100";
    manager.secondPlayerLifeSlider = bar;
    manager.secondPlayerLifeText = lifeText;

    SceneObject& heightBack = canvas.createChild("heightPanel");
    place(heightBack, top, {0, -80}, {380, 110});
    auto& shade = heightBack.addComponent<UiImage>();
    shade.sprite = spriteAt(resources, "UI/panel");
    shade.color = kShade;
    shade.raycastTarget = false;
    Text& height = label(heightBack, "heightText", centre, {0, 0}, {360, 100}, 62, kText);
    height.text = "0 km";
    second.heightText = height;

    SceneObject& group = canvas.createChild("countersGroup");
    place(group, topRight, {-190, -110}, {340, 200});
    second.countersGroup = group;
    const char* looks[2] = {"UI/iconCoin", "Items/explosion"};
    second.UITexts.clear();
    for (int i = 0; i < 2; ++i) {
        const float y = i == 0 ? 40.0f : -45.0f;
        icon(group, i == 0 ? "coinIcon" : "explosionIcon", spriteAt(resources, looks[i]), centre, {-100, y}, 70);
        Text& t =
            label(group, "UITexts" + std::to_string(i), centre, {50, y}, {220, 90}, 54, kText, TextAlign::MiddleLeft);
        t.text = std::to_string(second.counters[static_cast<std::size_t>(i)]);
        second.UITexts.emplace_back(t);
    }
    second.countersCanvas = canvas;
    canvas.setActive(false);
    return canvas;
}

// The second player's end screen: its own word in its half (turned toward it), the other's below.
void buildSecondEndCanvas(Scene& scene, PlayerManager& second) {
    SceneObject& end = scene.createObject("secondEndCanvas");
    end.addComponent<Canvas>().sortOrder = 25;
    end.addComponent<RectTransform>();  // now: it wakes later, at the end of the run
    SceneObject& dim = end.createChild("dim");
    dim.addComponent<RectTransform>().stretch();
    dim.addComponent<UiImage>().color = Color{0.02f, 0.01f, 0.06f, 0.72f};
    second.multiEndText.clear();
    for (int i = 0; i < 2; ++i) {
        Text& t = label(end, "multiEndText" + std::to_string(i), {0.5f, 0.5f}, {0, i == 0 ? 480.0f : -480.0f},
                        {900, 200}, 120, i == 0 ? kGold : kSoft);
        if (i == 0) t.object().transform().setLocalEulerAngles({0, 0, 180});
        second.multiEndText.emplace_back(t);
    }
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

}  // namespace

void addTwoPlayerSetup(Scene& scene) {
    if (!MultiplayerManager::multiStored(scene)) return;
    SceneObject* firstObject = scene.findIncludingInactive("Player");
    PlayerManager* first = firstObject ? firstObject->getComponent<PlayerManager>() : nullptr;
    if (!first) return;
    ResourceStore* resources = scene.engine().tryService<ResourceStore>();

    SceneObject& holder = scene.createObject("MultiplayerManager");
    auto& manager = holder.addComponent<MultiplayerManager>();
    SceneObject& second = buildSecondPlayer(scene, *first, resources);
    PlayerManager& secondManager = *second.getComponent<PlayerManager>();
    SceneObject& counters = buildSecondCounters(scene, secondManager, resources, manager);
    buildSecondEndCanvas(scene, secondManager);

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
    // The pause panel's resume button lets both players go on.
    if (SceneObject* resume = scene.findIncludingInactive("resumeButton")) {
        if (auto* button = resume->getComponent<Button>()) {
            Ref<PlayerManager> other(secondManager);
            button->onClick.addListener([other] {
                if (other) other->callPauseTrigger(false);
            });
        }
    }
}

}  // namespace gloom
