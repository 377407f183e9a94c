/*
 * Turns a table of pickups and hazards, plus a handful of particle and text effects, into
 * templates held by the resource store. Registration stores only builder lambdas; sprites are
 * looked up and objects assembled when a builder runs on a new root. Table entries go through
 * buildKind, which makes the look first because the eyes, the box collider and the pulse depend on
 * it. Burst effects go through addBurst and are then timed for removal by removeAfter. Builders
 * that need sprites hold the store by reference, so the store has to outlive every template copied
 * from it.
 */
#include "content/templates/PickupTemplates.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/MagnetAttraction.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationTrack.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"
#include "platform/services/ResourceStore.h"
#include "presentation/EyeManager.h"

namespace gloom {

namespace {

constexpr Color kGold{1.0f, 0.84f, 0.25f, 1};
constexpr Color kOrange{1.0f, 0.55f, 0.2f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Towards white by f (0 to 1).
constexpr Color tint(Color c, float f) {
    // Each channel covers the fraction f of its distance to 1 and alpha is kept: blue 0.25 with f
    // 0.5 becomes 0.625. Nothing clamps f.
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

enum class Shape { Circle, Box };

// One kind of pickup or hazard: its template path, tag, look, size and trigger.
struct Kind {
    const char* path;
    // Also serves as the template's name, and the value "BigGhost" makes buildKind add the eyes,
    // so a change here must be matched there.
    const char* tag;
    const char* sprite;
    // Must not be zero, since buildKind divides by it to size a box trigger.
    float width;  // world units of the look
    Shape shape;
    float trigger;  // radius of a circle, or width of a box (height from the look)
    bool breathe;   // a gentle pulse of the look
    bool magnet;    // pulled by the magnets
};

// Sizes are set against the blob, about 0.42 units across: a coin a little smaller than the blob.
const std::vector<Kind>& kinds() {
    // Built on the first call and shared afterwards. A new pickup needs only an entry here, as
    // registration walks the whole list.
    static const std::vector<Kind> all = {
        {"Pickups/Coin", "Coin", "Items/coin", 0.34f, Shape::Circle, 0.18f, true, true},
        {"Pickups/Explosion", "Explosion", "Items/explosion", 0.48f, Shape::Circle, 0.21f, true, true},
        {"Pickups/Key", "Key", "Items/key", 0.44f, Shape::Circle, 0.21f, true, true},
        {"Pickups/Chest", "Chest", "Items/chest", 0.58f, Shape::Box, 0.5f, true, false},
        {"Pickups/Shield", "Shield", "Items/shield", 0.5f, Shape::Circle, 0.23f, true, false},
        {"Pickups/Magnet", "Magnet", "Items/magnet", 0.46f, Shape::Circle, 0.22f, true, false},
        {"Pickups/CoinMagnet", "CoinMagnet", "Items/coinMagnet", 0.46f, Shape::Circle, 0.22f, true, false},
        {"Pickups/Dark", "Dark", "Items/dark", 0.62f, Shape::Circle, 0.27f, true, false},
        {"Pickups/BigWin", "BigWin", "Items/bigWin", 0.56f, Shape::Circle, 0.25f, true, false},
        {"Pickups/JumpTrack", "JumpTrack", "Items/jumpTrack", 1.0f, Shape::Box, 0.9f, false, false},
        {"Pickups/GlitchGlass", "GlitchGlass", "Items/glitchGlass", 0.56f, Shape::Circle, 0.25f, true, false},
        {"Hazards/Plasma", "Plasma", "Items/plasma", 0.5f, Shape::Circle, 0.22f, true, false},
        {"Hazards/DeadlyBrick", "BrickDeath", "Hazards/deadlyBrick", 1.0f, Shape::Box, 0.95f, false, false},
        {"Hazards/Finish", "Finish", "Hazards/finish", 1.0f, Shape::Box, 0.95f, false, false},
        {"Hazards/BigGhost", "BigGhost", "Hazards/bigGhost", 2.5f, Shape::Circle, 0.95f, true, false},
        // The hole's trigger reaches past the blob's ring when the pull has centred the blob on it.
        {"Hazards/Hole", "Hole", "Hazards/hole", 1.2f, Shape::Circle, 0.55f, false, false},
    };
    return all;
}

// A child drawing `path` `width` units wide at the sprite's proportions; returns the height drawn.
float addLook(SceneObject& parent, const ResourceStore& resources, const std::string& path, float width) {
    // The child's name is a contract: breathe and addBigGhostEyes find it by "Look", and the pulse
    // track addresses it by the same name.
    SceneObject& look = parent.createChild("Look");
    auto& renderer = look.addComponent<SpriteRenderer>(resources.sprite<Sprite>(path));
    if (renderer.sprite) {
        const Vec2 size = renderer.sprite->worldSize();
        // Keeps a sprite without extent from causing a division by zero; it falls through to the
        // square fallback below.
        if (size.x > 0 && size.y > 0) {
            // One factor for both axes keeps the proportions: a sprite 2 by 1 units drawn 0.5 wide
            // gets k = 0.25 and returns a height of 0.25.
            const float k = width / size.x;
            look.transform().setLocalScale({k, k, 1});
            return size.y * k;
        }
    }
    // Without a usable sprite the look counts as square, so a box trigger still gets a sensible
    // height.
    return width;
}

// A gentle pulse of the look around the scale it was given.
void breathe(SceneObject& root, float period) {
    SceneObject* look = root.findChild("Look");
    // The scale curve holds absolute values, so it has to start from the scale addLook set; with
    // plain 1 the look would jump to the sprite's natural size.
    const float k = look ? look->transform().localScale().x : 1.0f;
    auto& animation = root.addComponent<Animation>();
    AnimationClip clip("Idle", period, WrapMode::Loop);
    // Ends on the value it began with, so the loop joins without a jump. With k = 0.5 and a period
    // of 1.3 it runs 0.5, 0.54 at 0.65 s, then 0.5 again.
    clip.add(
        AnimationTrack::scale("Look", AnimationCurve::smoothPoints({{0, k}, {period * 0.5f, 1.08f * k}, {period, k}})));
    animation.addClip(std::move(clip));
    animation.playAutomatically = true;
    animation.cosmetic = true;
}

// The big ghost's angry eyes, on its look ("leftEye", "rightEye" mirrored): one of them now and then
// vanishes for a split second (EyeManager).
void addBigGhostEyes(SceneObject& root, const ResourceStore& resources) {
    constexpr Vec2 kPlace{0.273f, 0.126f};  // in the look's own units (its sprite is 2.5 across)
    SceneObject* look = root.findChild("Look");
    SpriteRef sprite = resources.sprite<Sprite>("Hazards/bigGhostEye");
    // Leaves before the EyeManager is added, so a ghost without an eye sprite has no manager
    // working on empty slots.
    if (!look || !sprite) return;
    // The renderer is used unchecked because addLook puts one on every look, even when the sprite
    // is missing. One step higher draws the eyes over the body.
    const int order = look->getComponent<SpriteRenderer>()->sortingOrder + 1;
    auto& manager = look->addComponent<EyeManager>();
    for (int k = 0; k < 2; ++k) {
        SceneObject& eye = look->createChild(k == 0 ? "leftEye" : "rightEye");
        // The eyes are children of the look, so they take on its scale and follow its pulse. The
        // first lands at x = -0.273, the second at 0.273.
        eye.transform().setLocalPosition({(k == 0 ? -1.0f : 1.0f) * kPlace.x, kPlace.y, -0.01f});
        auto& renderer = eye.addComponent<SpriteRenderer>(sprite);
        renderer.flipX = k == 1;
        renderer.sortingOrder = order;
        // Slot 0 is the left eye and slot 1 the right.
        manager.eyes[static_cast<std::size_t>(k)] = eye;
    }
}

void buildKind(SceneObject& root, const ResourceStore& resources, const Kind& kind) {
    root.setTag(kind.tag);
    // Has to come before the eyes and the pulse, which both search for the child made here; the
    // height returned is needed for the box.
    const float height = addLook(root, resources, kind.sprite, kind.width);
    if (std::string_view(kind.tag) == "BigGhost") addBigGhostEyes(root, resources);
    // Sits on the root rather than on the look, so the pulse does not change the trigger's size.
    auto& collider = root.addComponent<Collider2D>();
    if (kind.shape == Shape::Circle) {
        collider.setCircle(kind.trigger);
    } else {
        // Shrinks the height by the same ratio as the width: a look 1.0 wide and 0.4 high with a
        // trigger of 0.95 gets a box 0.95 by 0.38.
        collider.setBox({kind.trigger, height * kind.trigger / kind.width});
    }
    collider.setTrigger(true);
    if (kind.breathe) breathe(root, 1.3f);
    if (kind.magnet) root.addComponent<MagnetAttraction>();
}

// A single burst at time 0, so all the particles appear at once.
std::vector<ParticleSystem::Burst> burst(int count) {
    ParticleSystem::Burst b;
    b.time = 0;
    b.count = count;
    return {b};
}

// A once-only burst of particles that removes its object when it is over.
ParticleSystem& addBurst(SceneObject& root, SpriteRef sprite, ParticleSystem::ColorRange colour, int count,
                         ParticleSystem::Range speed, ParticleSystem::Range size, ParticleSystem::Range life) {
    auto& ps = root.addComponent<ParticleSystem>();
    ps.main.duration = 0.5f;
    ps.main.looping = false;
    ps.main.startLifetime = life;
    ps.main.startSpeed = speed;
    ps.main.startSize = size;
    ps.main.startRotation = {0, 360};
    ps.main.startAngularVelocity = {-180, 180};
    ps.main.startColor = colour;
    // Particles already emitted stay on their own paths if the root moves.
    ps.main.simulationSpace = ParticleSystem::SimulationSpace::World;
    // No steady emission; the count passed in is the whole effect.
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = burst(count);
    ps.shape.type = ParticleSystem::ShapeType::Circle;
    ps.shape.radius = 0.1f;
    ps.sizeOverLifetime.enabled = true;
    ps.colorOverLifetime.enabled = true;
    ps.sprite = std::move(sprite);
    // Returned so that callers can adjust the system further and use it as the owner of the
    // removal timer.
    return ps;
}

void removeAfter(Component& owner, float seconds) {
    owner.invoke(
        [self = Ref<SceneObject>(owner.object())] {
            if (self) self->destroy();
        },
        seconds);
}

// The tap effects: the explosion styles the shop sells, each a short burst where the finger lands.
struct TapStyle {
    const char* sprite;
    // The two ends of the particles' colour range; a also colours the ring.
    Color a, b;
    int count;
    // The fastest particle; the slowest gets half of this.
    float speed;
    // The largest particle; the smallest gets 0.6 of this.
    float size;
};

// The position in the table is the number in the "Tap/" path, so reordering changes which effect
// each number gives. Too few entries for kTapEffectCount would compile and leave zeroed ones with
// a null sprite.
const TapStyle kTapStyles[kTapEffectCount] = {
    {"World/particle", {1.0f, 0.62f, 0.2f, 1}, {1.0f, 0.9f, 0.35f, 1}, 14, 2.6f, 0.16f},   // ember
    {"World/star", {1.0f, 0.95f, 0.5f, 1}, {1.0f, 1.0f, 1.0f, 1}, 10, 2.2f, 0.22f},        // stars
    {"World/spark", {0.4f, 0.85f, 1.0f, 1}, {0.75f, 0.95f, 1.0f, 1}, 16, 3.0f, 0.18f},     // ice
    {"World/particle", {0.55f, 1.0f, 0.45f, 1}, {0.2f, 0.8f, 0.4f, 1}, 14, 2.4f, 0.15f},   // leaf
    {"World/ring", {1.0f, 0.45f, 0.8f, 1}, {0.8f, 0.45f, 1.0f, 1}, 6, 1.6f, 0.3f},         // rings
    {"World/spark", {1.0f, 0.3f, 0.25f, 1}, {1.0f, 0.75f, 0.2f, 1}, 20, 3.4f, 0.14f},      // fire
    {"World/star", {0.7f, 0.5f, 1.0f, 1}, {0.35f, 0.9f, 1.0f, 1}, 12, 2.8f, 0.2f},         // cosmic
    {"World/particle", {1.0f, 1.0f, 1.0f, 1}, {0.85f, 0.85f, 0.95f, 1}, 18, 2.0f, 0.12f},  // snow
};

// Where the finger landed: a ring of the style's colour that widens from a dot to about twice the
// blob's size and fades, drawn in front of the burst.
void addTapRing(SceneObject& root, const ResourceStore& resources, Color colour) {
    SceneObject& ring = root.createChild("ring");
    ring.transform().setLocalPosition({0, 0, -0.1f});
    auto& renderer = ring.addComponent<SpriteRenderer>(resources.sprite<Sprite>("World/ring"));
    // Falls back to 1 for a missing or zero-width sprite, because the next line divides by it.
    const float across = renderer.sprite && renderer.sprite->worldSize().x > 0 ? renderer.sprite->worldSize().x : 1.0f;
    // Turns world widths into scales: for a sprite 2 units across, 0.15 and 1.1 become 0.075 and
    // 0.55.
    const float from = kTapRingStart / across, to = kTapRingEnd / across;
    ring.transform().setLocalScale({from, from, 1});
    renderer.color = tint(colour, 0.5f);
    auto& animation = ring.addComponent<Animation>();
    AnimationClip clip("Ring", kTapRingSeconds);
    // The empty path means the ring itself, as the Animation sits on it.
    clip.add(AnimationTrack::scale("", AnimationCurve::smoothPoints({{0, from}, {kTapRingSeconds, to}})));
    Ref<SpriteRenderer> look(renderer);
    // Stays almost opaque while the ring widens, 0.95 at 0.22 s, then drops to 0 at 0.4 s.
    clip.add(AnimationTrack::custom(
        AnimationCurve::linearPoints({{0, 1}, {0.55f * kTapRingSeconds, 0.95f}, {kTapRingSeconds, 0}}),
        [look](float alpha) {
            if (look) look->color.a = alpha;
        }));
    // Switches the ring off at the end of its clip, as the root lives on until the burst's removal
    // at 1 s.
    clip.add(AnimationTrack::active("", AnimationCurve::stepPoints({{0, 1}, {kTapRingSeconds, 0}})));
    animation.addClip(std::move(clip));
    animation.playAutomatically = true;
}

Template tapEffect(const ResourceStore& resources, int index) {
    // The index is captured by value because the builder runs long after the registering loop has
    // moved on.
    return Template{"Tap" + std::to_string(index), [&resources, index](SceneObject& root) {
                        const TapStyle& s = kTapStyles[index];
                        // Ranges come from the style's upper limits: a speed of 2.6 gives 1.3 to
                        // 2.6, and a size of 0.16 gives 0.096 to 0.16.
                        auto& ps = addBurst(root, resources.sprite<Sprite>(s.sprite), {s.a, s.b}, s.count,
                                            {s.speed * 0.5f, s.speed}, {s.size * 0.6f, s.size}, {0.25f, 0.45f});
                        ps.main.useUnscaledTime = false;
                        addTapRing(root, resources, s.a);
                        // Outlasts both the longest particle life, 0.45 s, and the ring's 0.4 s.
                        removeAfter(ps, 1.0f);
                    }};
}

// A floating world text: rises half a unit and fades over 1.6 s, then goes.
Template textInGame() {
    return Template{"TextInGame", [](SceneObject& root) {
                        // The animation moves this child and not the root, so the text rises from
                        // wherever the root was placed. No wording is set here; the code that
                        // makes the copy has to supply it.
                        SceneObject& child = root.createChild("Text");
                        auto& text = child.addComponent<TextMesh>();
                        text.characterSize = 0.45f;
                        text.bold = true;
                        text.color = kWhite;
                        auto& animation = root.addComponent<Animation>();
                        AnimationClip clip("Float", 1.6f);
                        clip.add(AnimationTrack::positionY("Text", AnimationCurve::linear(0, 0, 1.6f, 0.5f)));
                        Ref<TextMesh> label(text);
                        // Fully opaque for the first second so it can be read, then fading: alpha
                        // is 0.5 at 1.3 s and 0 at 1.6 s.
                        clip.add(AnimationTrack::custom(AnimationCurve::linearPoints({{0, 1}, {1.0f, 1}, {1.6f, 0}}),
                                                        [label](float alpha) {
                                                            if (label) label->color.a = alpha;
                                                        }));
                        animation.addClip(std::move(clip));
                        animation.playAutomatically = true;
                        // A little longer than the 1.6 s clip, so the fade finishes before the
                        // object goes.
                        removeAfter(animation, 1.7f);
                    }};
}

}  // namespace

void registerPickupTemplates(ResourceStore& resources) {
    for (const Kind& kind : kinds()) {
        // The entry is copied into the builder, while the store is only referenced.
        resources.addTemplate(
            kind.path, Template{kind.tag, [&resources, kind](SceneObject& root) { buildKind(root, resources, kind); }});
    }

    resources.addTemplate("Effects/CoinTaken", Template{"CoinTaken", [&resources](SceneObject& root) {
                                                            auto& ps =
                                                                addBurst(root, resources.sprite<Sprite>("World/star"),
                                                                         {kGold, kWhite}, 10, {1.2f, 2.6f},
                                                                         {0.1f, 0.2f}, {0.25f, 0.5f});
                                                            removeAfter(ps, 1.0f);
                                                        }});
    resources.addTemplate("Effects/ExplosionTaken",
                          Template{"ExplosionTaken", [&resources](SceneObject& root) {
                                       auto& ps =
                                           addBurst(root, resources.sprite<Sprite>("World/spark"), {kOrange, kGold}, 16,
                                                    {1.5f, 3.5f}, {0.12f, 0.24f}, {0.3f, 0.6f});
                                       removeAfter(ps, 1.0f);
                                   }});
    resources.addTemplate("Effects/ExplosionsX",
                          Template{"ExplosionsX", [&resources](SceneObject& root) {
                                       auto& ps =
                                           addBurst(root, resources.sprite<Sprite>("Items/explosion"), {kOrange, kGold},
                                                    10, {2.5f, 5.0f}, {0.25f, 0.45f}, {0.6f, 1.0f});
                                       // Set after addBurst, which leaves gravity alone; here the
                                       // pieces are pulled down as they fly.
                                       ps.main.gravityModifier = 0.5f;
                                       // Longer than for the other bursts because these particles
                                       // live up to 1 s, and an earlier removal would cut them
                                       // off.
                                       removeAfter(ps, 1.5f);
                                   }});
    resources.addTemplate("Effects/TextInGame", textInGame());
    // Paths run from "Tap/0" to "Tap/7", and i stays within kTapStyles because both use the same
    // count.
    for (int i = 0; i < kTapEffectCount; ++i)
        resources.addTemplate("Tap/" + std::to_string(i), tapEffect(resources, i));
}

}  // namespace gloom
