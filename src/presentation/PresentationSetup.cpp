/*
 * Attaches presentation components to scene objects from code. addRunPresentation() equips a run's
 * scene: it looks objects up by name, skips those that are absent, and leaves a hint, button or
 * icon alone when it already carries the component in question. The frame rate helpers both depend
 * on one setting and return null when it is off. The remaining functions build blinking eyes and
 * confetti holders and hand back the new component, so that the caller can adjust it further.
 */
#include "presentation/PresentationSetup.h"

#include "platform/anim/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/Settings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/ButtonAnimation.h"
#include "presentation/Celebration.h"
#include "presentation/DotFlash.h"
#include "presentation/EyeBlink.h"
#include "presentation/FrameRate.h"
#include "presentation/HUDFPS.h"
#include "presentation/RotationAnimation.h"

namespace gloom {

bool frameRateDisplayWanted(Scene& scene) {
    // Without a Settings service, or with the setting absent, the displays stay off.
    const Settings* settings = scene.engine().tryService<Settings>();
    return settings && settings->getBool(kShowFpsSetting, false);
}

SceneObject* addFrameRateDisplay(Scene& scene) {
    if (!frameRateDisplayWanted(scene)) return nullptr;
    SceneObject& display = scene.createObject("FrameRateDisplay");
    display.addComponent<HUDFPS>();
    return &display;
}

SceneObject* addFrameRateLabel(Scene& scene, SceneObject& canvas) {
    if (!frameRateDisplayWanted(scene)) return nullptr;
    SceneObject& label = scene.createObject("frameRate", &canvas);
    // Anchored and pivoted at the top right corner, 20 units in from both edges; the text
    // alignment below keeps the digits against that corner as their number changes.
    label.addComponent<RectTransform>().set({1, 1}, {1, 1}, {1, 1}, {-20, -20}, {160, 60});
    Text& text = label.addComponent<Text>();
    text.fontSize = 36;
    text.alignment = TextAlign::UpperRight;
    label.addComponent<FrameRate>();
    return &label;
}

void addBlinkingHint(SceneObject& hint) {
    auto* text = hint.getComponent<Text>();
    // A second DotFlash would run its own routine on the same text, so a hint that has one is left
    // as it is.
    if (!text || hint.getComponent<DotFlash>()) return;
    hint.addComponent<DotFlash>().text = *text;
    SceneObject* plate = hint.parent();
    // A DotFlash drives a single element, so the image behind the text needs its own to blink
    // along.
    if (auto* back = plate ? plate->getComponent<UiImage>() : nullptr) plate->addComponent<DotFlash>().image = *back;
}

void addRunPresentation(Scene& scene) {
    constexpr int kRetryPulseDelay = 3;
    addFrameRateDisplay(scene);
    // The lookup covers inactive objects, so parts of the interface that are hidden during setup
    // are equipped too.
    if (SceneObject* canvas = scene.findIncludingInactive("canvasUI")) addFrameRateLabel(scene, *canvas);
    if (SceneObject* hint = scene.findIncludingInactive("hint")) addBlinkingHint(*hint);
    if (SceneObject* retry = scene.findIncludingInactive("retryButton");
        retry && !retry->getComponent<ButtonAnimation>()) {
        retry->addComponent<ButtonAnimation>().delay = kRetryPulseDelay;
    }
    if (SceneObject* icon = scene.findIncludingInactive("bigWinIcon");
        icon && !icon->getComponent<RotationAnimation>()) {
        icon->addComponent<RotationAnimation>();
    }
}

EyeBlink& addEyeBlink(SceneObject& holder, const std::vector<SpriteRenderer*>& eyes, std::vector<SpriteRef> strip) {
    EyeBlink& blink = holder.addComponent<EyeBlink>();
    for (SpriteRenderer* eye : eyes) blink.renderers.emplace_back(eye);
    // EyeBlink gives up in start() when its lists are empty, so eyes and strip must be filled in
    // before that runs.
    blink.sprites = std::move(strip);
    return blink;
}

EyeBlink* addFaceBlink(UiImage& face, SpriteRef open, SpriteRef closed) {
    // Checked before anything is added, so a face lacking either look stays without an EyeBlink.
    if (!open || !closed) return nullptr;
    EyeBlink& blink = face.object().addComponent<EyeBlink>();
    // As the sole drawer it is eye 0, so the step of pattern 3 that opens eye 1 changes nothing
    // here.
    blink.images.emplace_back(face);
    blink.minBlinkFrequency = kFaceBlinkMin;
    blink.maxBlinkFrequency = kFaceBlinkMax;
    blink.frameDelay = kFaceBlinkShut;
    setFaceBlinkLooks(blink, std::move(open), std::move(closed));
    return &blink;
}

void setFaceBlinkLooks(EyeBlink& blink, SpriteRef open, SpriteRef closed) {
    // Four frames let each pattern run on two looks. Pattern 1 shows frames 1, 2, 3, 2, 1, 0:
    // shut, open for three delays, shut, open, a double blink. Patterns 2 and 3 stop closing at
    // frame 2, which is open, so the face is not shut during their holds.
    blink.sprites = {open, std::move(closed), open, open};
}

Celebration& addCelebration(Scene& scene, SceneObject& parent, const std::string& name, Vec2 position) {
    SceneObject& holder = scene.createObject(name, &parent);
    holder.addComponent<RectTransform>().set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {10, 10});
    auto& party = holder.addComponent<Celebration>();
    party.colors = {Color{1.0f, 0.84f, 0.3f, 1}, Color{1.0f, 0.5f, 0.7f, 1}, Color{0.45f, 0.8f, 1.0f, 1},
                    Color{1, 1, 1, 1}};
    // Without a ResourceStore the pieces are plain coloured shapes and no sound source is added.
    if (auto* resources = scene.engine().tryService<ResourceStore>()) {
        for (const char* look : {"World/star", "World/spark", "UI/iconCoin"}) {
            // Looks that are not found are left out, so the pieces take turns among those that
            // exist.
            if (SpriteRef sprite = resources->sprite<Sprite>(look)) party.sprites.push_back(sprite);
        }
        auto& sound = holder.addComponent<AudioSource>();
        sound.clip = resources->sprite<AudioClip>("Sounds/fanfare");
        party.sound = sound;
    }
    return party;
}

}  // namespace gloom
