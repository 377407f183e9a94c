#include "content/scenes/CameraRig.h"

#include <cmath>
#include <memory>

#include "core/BgElementManager.h"
#include "core/BorderMovement.h"
#include "core/CameraFollow.h"
#include "core/RainbowCloud.h"
#include "frontend/InformationElementsManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AudioSource.h"
#include "platform/anim/SoundSynth.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/AnalogGlitch.h"

namespace gloom {

namespace {

constexpr const char* kCameraSounds[5] = {"Sounds/whoosh", "Sounds/pop", "Sounds/ghostDestroyed", "Sounds/hit",
                                          "Sounds/bestHeight"};
constexpr float kWallWidth = 0.6f;
constexpr float kWallHeight = 24.0f;    // the whole view and more around the player at any zoom
constexpr float kTriggerMargin = 0.2f;  // each side of the solid wall

Tone tone(Waveform wave, float start, float duration, float frequency, float endFrequency, float volume,
          Envelope envelope) {
    Tone t;
    t.wave = wave;
    t.start = start;
    t.duration = duration;
    t.frequency = frequency;
    t.endFrequency = endFrequency;
    t.volume = volume;
    t.envelope = envelope;
    return t;
}

AudioClipRef synthesise(int index) {
    SoundSynth s;
    switch (index) {
        case 0: {  // a soft whoosh
            Tone t = tone(Waveform::Noise, 0, 0.35f, 0, 0, 0.5f, {0.12f, 0.2f, 0.0f, 0.05f});
            t.lowPass = 600;
            t.endLowPass = 2400;
            s.add(t);
            break;
        }
        case 1:  // a pop
            s.add(tone(Waveform::Sine, 0, 0.09f, 520, 880, 0.6f, {0.003f, 0.08f, 0, 0.01f}));
            break;
        case 2: {  // a ghost torn apart: a falling wail and a noise burst
            Tone wail = tone(Waveform::Square, 0, 0.45f, 700, 140, 0.35f, {0.01f, 0.4f, 0.2f, 0.05f});
            wail.vibratoRate = 11;
            wail.vibratoDepth = 0.04f;
            wail.lowPass = 2200;
            s.add(wail);
            Tone burst = tone(Waveform::Noise, 0, 0.25f, 0, 0, 0.4f, {0.002f, 0.2f, 0, 0.03f});
            burst.lowPass = 3000;
            s.add(burst);
            break;
        }
        case 3: {  // a destroying hit: a low thump and a crack
            s.add(tone(Waveform::Sine, 0, 0.3f, 150, 45, 0.8f, {0.002f, 0.25f, 0, 0.04f}));
            Tone crack = tone(Waveform::Noise, 0, 0.12f, 0, 0, 0.5f, {0.001f, 0.1f, 0, 0.02f});
            crack.lowPass = 5000;
            crack.highPass = 400;
            s.add(crack);
            break;
        }
        default: {  // the best-height fanfare: a rising arpeggio and a held chord
            const float notes[4] = {523.25f, 659.25f, 783.99f, 1046.5f};
            for (int k = 0; k < 4; ++k)
                s.add(tone(Waveform::Triangle, 0.1f * k, 0.16f, notes[k], 0, 0.45f, {0.005f, 0.12f, 0.3f, 0.04f}));
            for (float f : {523.25f, 659.25f, 783.99f}) {
                Tone chord = tone(Waveform::Square, 0.4f, 0.6f, f, 0, 0.15f, {0.01f, 0.3f, 0.4f, 0.2f});
                chord.duty = 0.3f;
                chord.lowPass = 3000;
                s.add(chord);
            }
            break;
        }
    }
    return s.normalize(0.8f).fadeEdges().makeClip(kCameraSounds[index]);
}

// The hit shake: a quick decaying jiggle added on top of wherever the follow puts the camera. Each
// track moves the camera by the change of its curve since its last value, so the follow and the shake
// add up and the camera ends where the follow wants it.
AnimationClip shakeClip() {
    AnimationClip clip("CameraShake", 0.3f);
    auto track = [](bool vertical, std::initializer_list<AnimationCurve::Point> points) {
        auto last = std::make_shared<float>(0.0f);
        return AnimationTrack::custom("", AnimationCurve::linearPoints(points),
                                      [vertical, last](SceneObject& cam, float v) {
                                          const float delta = v - *last;
                                          *last = v;
                                          Vec3 p = cam.transform().localPosition();
                                          (vertical ? p.y : p.x) += delta;
                                          cam.transform().setLocalPosition(p);
                                      });
    };
    clip.add(track(false, {{0, 0}, {0.04f, 0.16f}, {0.09f, -0.13f}, {0.15f, 0.09f}, {0.21f, -0.05f}, {0.3f, 0}}));
    clip.add(track(true, {{0, 0}, {0.05f, -0.1f}, {0.11f, 0.08f}, {0.18f, -0.05f}, {0.3f, 0}}));
    return clip;
}

// The art at `path`, or a plain rectangle of `size` world units when the store has none.
SpriteRef spriteOr(Scene& scene, const char* path, Vec2 plainSize) {
    if (auto* resources = scene.engine().tryService<ResourceStore>()) {
        if (auto sprite = resources->sprite<Sprite>(path)) return sprite;
    }
    if (plainSize.x <= 0) return nullptr;
    auto plain = std::make_shared<Sprite>();
    plain->name = path;
    plain->width = static_cast<int>(std::lround(plainSize.x * 100));
    plain->height = static_cast<int>(std::lround(plainSize.y * 100));
    return plain;
}

// The wall's art as a column of tiles of the wall's width, from the bottom to the top of the wall.
void addWallArt(Scene& scene, SceneObject& wall, bool right) {
    const SpriteRef sprite = spriteOr(scene, "World/wall", {kWallWidth, 1.0f});
    const bool plain = sprite->texture == 0;
    const Vec2 size = sprite->worldSize();
    if (size.x <= 0 || size.y <= 0) return;
    const float scale = kWallWidth / size.x;
    const float tile = size.y * scale;
    const int tiles = static_cast<int>(std::ceil(kWallHeight / tile));
    for (int k = 0; k < tiles; ++k) {
        SceneObject& piece = wall.createChild("wallArt");
        piece.transform().setLocalPosition({0, -kWallHeight / 2 + (k + 0.5f) * tile, 0});
        piece.transform().setLocalScale({scale, scale, 1});
        auto& renderer = piece.addComponent<SpriteRenderer>(sprite);
        renderer.flipX = right;
        if (plain) renderer.color = Color{0.16f, 0.13f, 0.28f, 1};
    }
}

// The first-time hints' manager with its panel: a banner near the top of the screen on a canvas of its
// own, hidden until a hint shows. It takes no touches, and it stays under the run's panels and dialogs
// (pause, revival, big win, result: sort orders 20 and up), above the HUD and the pop-ups.
constexpr int kHintSortOrder = 15;

void addHints(SceneObject& cam) {
    auto& hints = cam.addComponent<InformationElementsManager>();
    SceneObject& canvasObject = cam.createChild("hintCanvas");
    canvasObject.addComponent<Canvas>().sortOrder = kHintSortOrder;
    SceneObject& panel = canvasObject.createChild("hintPanel");
    panel.addComponent<RectTransform>().set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -230}, {980, 150});
    auto& back = panel.addComponent<UiImage>();
    back.color = Color{0.10f, 0.07f, 0.22f, 0.88f};
    back.raycastTarget = false;
    SceneObject& label = panel.createChild("text");
    label.addComponent<RectTransform>().stretch(20);
    auto& text = label.addComponent<Text>();
    text.fontSize = 40;
    text.bold = true;
    text.color = Color{1.0f, 0.86f, 0.35f, 1};
    hints.panel = panel;
    hints.text = text;
    panel.setActive(false);
}

}  // namespace

void registerCameraSounds(ResourceStore& resources) {
    for (int i = 0; i < 5; ++i) {
        if (!resources.sprite<AudioClip>(kCameraSounds[i]))
            resources.addSprite<const AudioClip>(kCameraSounds[i], synthesise(i));
    }
}

SceneObject& buildMainCamera(Scene& scene) {
    SceneObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 2.5f, 0});
    auto& camera = cam.addComponent<Camera>();
    camera.orthographicSize = CameraFollow::kOrthographicSize;
    camera.backgroundColor = Color{0.09f, 0.07f, 0.16f, 1};

    auto& follow = cam.addComponent<CameraFollow>();
    follow.smoothSpeed = CameraFollow::kSmoothSpeed;
    follow.offset = {0, 1.5f};

    auto& shake = cam.addComponent<Animation>();
    shake.addClip(shakeClip());
    shake.setDefaultClip("CameraShake");

    ResourceStore* resources = scene.engine().tryService<ResourceStore>();
    if (resources) registerCameraSounds(*resources);
    for (const char* path : kCameraSounds) {
        auto& source = cam.addComponent<AudioSource>();
        if (resources) source.clip = resources->sprite<AudioClip>(path);
    }

    auto& glitch = cam.addComponent<AnalogGlitch>();
    glitch.setEnabled(false);
    addHints(cam);
    return cam;
}

void buildSideWalls(Scene& scene, SceneObject& player) {
    auto material = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.45f, 0.05f});
    const float y = player.transform().position().y;
    for (auto side : {BorderMovement::i::left, BorderMovement::i::right}) {
        const bool right = side == BorderMovement::i::right;
        SceneObject& wall = scene.createObject(right ? "BorderRight" : "BorderLeft");
        wall.setTag("Border");
        wall.transform().setPosition({0, y, 0});
        auto& solid = wall.addComponent<Collider2D>();
        solid.setBox({kWallWidth, kWallHeight});
        solid.setMaterial(material);
        auto& trigger = wall.addComponent<Collider2D>();
        trigger.setBox({kWallWidth + 2 * kTriggerMargin, kWallHeight});
        trigger.setTrigger(true);
        auto& border = wall.addComponent<BorderMovement>();
        border.pos = side;
        border.player = player;
        addWallArt(scene, wall, right);
    }
}

void buildBgElements(Scene& scene) {
    SceneObject& holder = scene.createObject("BgElementManager");
    auto& manager = holder.addComponent<BgElementManager>();
    for (bool right : {false, true}) {
        SceneObject& element = holder.createChild(right ? "r" : "l");
        element.setTag("BgElement");
        element.transform().setLocalPosition({0, 1.0f, 12});
        if (SpriteRef sprite = spriteOr(scene, right ? "World/bgElementRight" : "World/bgElementLeft", {})) {
            element.addComponent<SpriteRenderer>(sprite);
        }
        (right ? manager.r : manager.l) = element;
    }
    SceneObject& cloud = holder.createChild("RainbowCloud");
    cloud.transform().setLocalPosition({0.8f, 7.0f, 8});
    if (SpriteRef sprite = spriteOr(scene, "World/rainbowCloud", {})) cloud.addComponent<SpriteRenderer>(sprite);
    cloud.addComponent<RainbowCloud>();
}

}  // namespace gloom
