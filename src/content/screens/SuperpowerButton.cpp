/*
 * Assembles one button object in steps: the fill image and Button, then the ring and icon
 * children, then the SuperpowerManager, which receives references to them all. The two particle
 * effects hang under the player, not the button, and neither plays on waking. A click goes
 * straight to the manager's activeSuperPower.
 */
#include "content/screens/SuperpowerButton.h"

#include <string>

#include "content/screens/UiKit.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "world/SuperpowerManager.h"

namespace gloom {

namespace {

constexpr float kButtonSize = 230;  // canvas units
constexpr float kIconSize = 150;
// Runs from the canvas corner to the button's own corner, as anchor and pivot are both {1, 0}: the
// button covers 48 to 278 units from the right edge and 64 to 294 from the bottom.
constexpr Vec2 kCornerMargin{-48, 64};

// Throws 40 particles per half-second cycle. Lifetimes of up to 0.9 s outlast a cycle, so
// successive pulses overlap.
ParticleSystem& addRepulsion(SceneObject& player) {
    SceneObject& o = player.createChild("repulsion");
    auto& ps = o.addComponent<ParticleSystem>();
    ps.main.duration = 0.5f;
    ps.main.looping = true;  // pulses for as long as the repulsion lasts
    ps.main.playOnAwake = false;
    ps.main.startLifetime = {0.5f, 0.9f};
    ps.main.startSpeed = {3, 5};
    ps.main.startSize = {0.08f, 0.2f};
    ps.main.startColor = ParticleSystem::ColorRange{Color{0.6f, 0.85f, 1, 1}, Color{1, 1, 1, 1}};
    ps.main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps.emission.rateOverTime = 0;
    ParticleSystem::Burst burst;
    burst.count = 40;
    ps.emission.bursts = {burst};
    ps.shape.type = ParticleSystem::ShapeType::Circle;
    ps.shape.radius = 0.5f;
    ps.shape.radiusThickness = 0;
    ps.colorOverLifetime.enabled = true;
    ps.sortingOrder = 5;
    return ps;
}

// Golden sparks drawn in toward the blob while the attraction lasts.
ParticleSystem& addAttraction(SceneObject& player) {
    SceneObject& o = player.createChild("attraction");
    auto& ps = o.addComponent<ParticleSystem>();
    ps.main.duration = 1;
    ps.main.looping = true;
    ps.main.playOnAwake = false;
    ps.main.startLifetime = {0.45f, 0.6f};
    // A spark covers between 2.0 * 0.45 = 0.9 and 2.6 * 0.6 = 1.56 units, so from the 1.2 ring it
    // dies near the centre. Radius, speed and lifetime have to change together.
    ps.main.startSpeed = {-2.6f, -2.0f};  // inward, from the ring to the blob
    ps.main.startSize = {0.06f, 0.14f};
    ps.main.startColor = ParticleSystem::ColorRange{Color{1, 0.85f, 0.25f, 1}, Color{1, 1, 0.7f, 1}};
    // Local space carries the sparks along with a moving player; in world space they would close
    // in on where it had been.
    ps.main.simulationSpace = ParticleSystem::SimulationSpace::Local;
    ps.emission.rateOverTime = 36;
    ps.shape.type = ParticleSystem::ShapeType::Circle;
    ps.shape.radius = 1.2f;
    ps.shape.radiusThickness = 0;
    ps.colorOverLifetime.enabled = true;
    ps.sortingOrder = 5;
    return ps;
}

}  // namespace

void addSuperpowerButton(Scene& scene, SceneObject& canvas, SceneObject& player) {
    UiKit kit(scene);

    SceneObject& root = canvas.createChild("button");
    UiKit::place(root, {1, 0}, kCornerMargin, {kButtonSize, kButtonSize}, {1, 0});
    // The button's own image: the radial fill that shows the recharge.
    auto& fill = root.addComponent<UiImage>();
    fill.sprite = kit.sprite("UI/buttonRound");
    fill.color = Color{1, 1, 1, 0.85f};
    fill.type = UiImage::Type::Filled;
    fill.fillMethod = UiImage::FillMethod::Radial360;
    fill.fillOrigin = 2;
    fill.fillClockwise = true;
    fill.setFillAmount(1);
    auto& button = root.addComponent<Button>();
    button.targetGraphic = Ref<Graphic>(fill);

    UiImage& exa = kit.icon(root, "exa", "World/ring", ui::kCentre, {0, 0}, kButtonSize * 1.08f);
    exa.color = Color{1, 1, 1, 0.7f};
    UiImage& icon = kit.icon(root, "sprite", "", ui::kCentre, {0, 0}, kIconSize);

    auto& manager = root.addComponent<SuperpowerManager>();
    manager.sprite = Ref<UiImage>(icon);
    manager.exa = Ref<UiImage>(exa);
    manager.player = Ref<SceneObject>(player);
    manager.button = Ref<Button>(button);
    manager.repulsion = Ref<ParticleSystem>(addRepulsion(player));
    manager.attractionEffect = Ref<ParticleSystem>(addAttraction(player));
    manager.superpowerSprites.reserve(kSuperpowerLooks);
    // The position in the list is the look index, so a missing sprite still takes its slot as an
    // empty entry and later looks keep their icons.
    for (int k = 0; k < kSuperpowerLooks; ++k) {
        manager.superpowerSprites.push_back(kit.sprite("UI/iconSuperpower" + std::to_string(k)));
    }
    // The listener holds a Ref and tests it, so a click after the manager is gone does nothing.
    button.onClick.addListener([target = Ref<SuperpowerManager>(manager)] {
        if (target) target->activeSuperPower();
    });
}

}  // namespace gloom
