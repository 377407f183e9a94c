#include "content/templates/HazardTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AudioSource.h"
#include "platform/anim/SoundSynth.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SoftBody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/WorldCanvasRenderer.h"
#include "world/BgManager.h"
#include "world/BrickManager.h"
#include "world/FallingObj.h"
#include "world/Gun.h"
#include "world/HElectify.h"
#include "world/ParticleManager.h"
#include "world/Saw.h"
#include "world/TriggerBroadcaster.h"
#include "world/TriggerManager.h"

namespace gloom {

namespace {

// Widths in world units (the view is 10 units high); heights follow the sprites' proportions, or
// the fallback heights when a sprite is missing.
constexpr Vec2 kBrickSize{1.0f, 0.5f};
constexpr Vec2 kPlatformSize{1.1f, 0.33f};
constexpr float kSawDiameter = 0.9f;
constexpr Vec2 kGunSize{0.8f, 0.5f};
constexpr float kBulletSize = 0.24f;
constexpr float kFallingDiameter = 0.6f;
constexpr float kFallbackHalfWidth = 2.8125f;  // a 9:16 screen at the run's camera size

// The sounds of the hazards, made once.
struct HazardSounds {
    AudioClipRef gateChime;
    AudioClipRef sawCut;
};

Tone tone(Waveform wave, float start, float duration, float frequency, float volume) {
    Tone t;
    t.wave = wave;
    t.start = start;
    t.duration = duration;
    t.frequency = frequency;
    t.volume = volume;
    return t;
}

HazardSounds makeSounds() {
    HazardSounds s;
    SoundSynth chime;
    chime.add(tone(Waveform::Triangle, 0, 0.18f, 880, 0.5f));
    chime.add(tone(Waveform::Triangle, 0.09f, 0.28f, 1320, 0.45f));
    s.gateChime = chime.normalize(0.7f).fadeEdges().makeClip("gateChime");
    SoundSynth cut;
    Tone crunch = tone(Waveform::Noise, 0, 0.22f, 0, 0.6f);
    crunch.lowPass = 4000;
    crunch.endLowPass = 600;
    cut.add(crunch);
    Tone grind = tone(Waveform::Saw, 0, 0.16f, 220, 0.35f);
    grind.endFrequency = 90;
    cut.add(grind);
    s.sawCut = cut.normalize(0.7f).fadeEdges().makeClip("sawCut");
    return s;
}

// One burst of `count` particles at the start of each cycle.
std::vector<ParticleSystem::Burst> burstAtStart(int count) {
    ParticleSystem::Burst b;
    b.time = 0;
    b.count = count;
    return {b};
}

// Half the width of the run's view: the x of the screen's right edge seen by the main camera.
float screenHalfWidth(Scene& scene) {
    if (Camera* camera = Camera::main(scene)) {
        float right = camera->viewportToWorldPoint({1, 0, 0}).x - camera->transform().position().x;
        if (right > 0) return right;
    }
    return kFallbackHalfWidth;
}

// A child drawing `path` `width` units wide at the sprite's own proportions (`fallbackHeight` high
// without a sprite); returns the size drawn.
Vec2 addLook(SceneObject& parent, ResourceStore& resources, const std::string& path, float width, float fallbackHeight,
             Color tint = Color::white(), const std::string& name = "Look") {
    SceneObject& look = parent.createChild(name);
    auto& renderer = look.addComponent<SpriteRenderer>(resources.sprite<Sprite>(path));
    renderer.color = tint;
    if (renderer.sprite) {
        const Vec2 w = renderer.sprite->worldSize();
        if (w.x > 0 && w.y > 0) {
            const float k = width / w.x;
            look.transform().setLocalScale({k, k, 1});
            return {width, w.y * k};
        }
    }
    return {width, fallbackHeight};
}

Collider2D& addBox(SceneObject& object, Vec2 size, bool trigger, Vec2 offset = {}) {
    auto& box = object.addComponent<Collider2D>();
    box.setBox(size, offset);
    box.setTrigger(trigger);
    return box;
}

// The blob's outline collider, which the bullets' trigger lists test against; a blob without one is
// given one (a collider on a soft body's object takes the blob's outline as its shape).
Collider2D* playerOutline(Scene& scene) {
    SceneObject* player = scene.find("Player");
    if (!player) return nullptr;
    if (Collider2D* outline = player->getComponent<Collider2D>()) return outline;
    if (!player->getComponent<SoftBody>()) return nullptr;
    return &player->addComponent<Collider2D>();
}

// Shards and a crunch where a saw cuts a brick; the copy removes itself.
Template brickCut(ResourceStore& resources, std::shared_ptr<const HazardSounds> sounds) {
    return Template{"BrickCut", [&resources, sounds](SceneObject& root) {
                        Color shard{0.95f, 0.85f, 0.6f, 1};
                        if (BgManager* bg = BrickManager::environment(root.scene()); bg && bg->cubeSwitch[0].a > 0) {
                            shard = bg->cubeSwitch[0];
                        }
                        auto& ps = root.addComponent<ParticleSystem>();
                        ps.main.duration = 0.6f;
                        ps.main.looping = false;
                        ps.main.startLifetime = {0.35f, 0.7f};
                        ps.main.startSpeed = {1.5f, 3.5f};
                        ps.main.startSize = {0.06f, 0.16f};
                        ps.main.startAngularVelocity = {-360, 360};
                        ps.main.startColor = shard;
                        ps.main.gravityModifier = 0.6f;
                        ps.main.simulationSpace = ParticleSystem::SimulationSpace::World;
                        ps.emission.rateOverTime = 0;
                        ps.emission.bursts = burstAtStart(18);
                        ps.shape.type = ParticleSystem::ShapeType::Circle;
                        ps.shape.radius = 0.3f;
                        ps.sizeOverLifetime.enabled = true;
                        ps.sprite = resources.sprite<Sprite>("Hazards/brick");
                        auto& sound = root.addComponent<AudioSource>();
                        sound.clip = sounds->sawCut;
                        sound.playOnAwake = true;
                        ps.invoke(
                            [self = Ref<SceneObject>(root)] {
                                if (self) self->destroy();
                            },
                            1.0f);
                    }};
}

void buildBrick(SceneObject& root, ResourceStore& resources) {
    root.setTag("Brick");
    const Vec2 size = addLook(root, resources, "Hazards/brick", kBrickSize.x, kBrickSize.y);
    addBox(root, size, false);
    SpriteRef extra = resources.sprite<Sprite>("Hazards/brickAlt");
    root.addComponent<BrickManager>().extra = extra ? extra : resources.sprite<Sprite>("Hazards/brick");
}

void buildPlatform(SceneObject& root, ResourceStore& resources) {
    const Vec2 size = addLook(root, resources, "World/platform", kPlatformSize.x, kPlatformSize.y);
    addBox(root, size, false);
}

void buildSaw(SceneObject& root, ResourceStore& resources, const Template& cut) {
    root.setTag("BrickDeath");
    addLook(root, resources, "Hazards/saw", kSawDiameter, kSawDiameter);
    // A free body with no weight, so that it meets the static bricks, spinning on the spot.
    auto& body = root.addComponent<Rigidbody2D>();
    body.setGravityScale(0);
    body.setAngularDrag(0);
    body.setAngularVelocity(-300);
    auto& circle = root.addComponent<Collider2D>();
    circle.setCircle(kSawDiameter * 0.45f);
    circle.setTrigger(true);
    root.addComponent<Saw>().explosion = cut;
}

// Bullets are drawn flying along +x; the emitters turn them along their flight.
constexpr float kBulletTurn = 90;

void buildGun(SceneObject& root, ResourceStore& resources) {
    // The gun's art points right; this gun fires to its left.
    SceneObject& look = root.createChild("Look");
    auto& renderer = look.addComponent<SpriteRenderer>(resources.sprite<Sprite>("Hazards/gun"));
    renderer.flipX = true;
    Vec2 size = kGunSize;
    if (renderer.sprite && renderer.sprite->worldSize().x > 0) {
        const float k = kGunSize.x / renderer.sprite->worldSize().x;
        look.transform().setLocalScale({k, k, 1});
        size.y = renderer.sprite->worldSize().y * k;
    }
    addBox(root, {size.x * 0.9f, size.y * 0.6f}, false);
    playerOutline(root.scene());  // the gun puts it first on its bullets' trigger list
    // The barrel: the gun turns the whole object toward the player.
    SceneObject& barrel = root.createChild("part");
    barrel.transform().setLocalEulerAngles({0, 0, 90});
    auto& ps = barrel.addComponent<ParticleSystem>();
    ps.main.duration = 0.9f;  // one bullet every 0.9 seconds of scaled time while it fires
    ps.main.looping = true;
    ps.main.playOnAwake = false;
    ps.main.startLifetime = 3.0f;
    ps.main.startSpeed = 3.0f;
    ps.main.startSize = kBulletSize;
    ps.main.startRotation = kBulletTurn;
    ps.main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps.main.maxParticles = 16;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = burstAtStart(1);
    ps.shape.type = ParticleSystem::ShapeType::Cone;
    ps.shape.radius = 0;
    ps.shape.angle = 0;
    // The muzzle: half the gun's length along the barrel (its x is the gun's up). The barrel itself
    // sits at the gun's own height, the height that decides whether it fires.
    ps.shape.position = {size.y * 0.1f, size.x * 0.5f};
    ps.trigger.inside = ParticleSystem::TriggerAction::Callback;
    ps.trigger.enter = ParticleSystem::TriggerAction::Ignore;
    ps.sprite = resources.sprite<Sprite>("Hazards/bullet");
    ps.sortingOrder = 2;
    barrel.addComponent<Gun>();
}

void buildBullet(SceneObject& root, ResourceStore& resources) {
    root.setTag("BrickDeath");
    addLook(root, resources, "World/ring", 0.42f, 0.42f, {1, 0.45f, 0.35f, 1});
    auto& core = root.addComponent<Collider2D>();
    core.setCircle(0.18f);
    core.setTrigger(true);
    Collider2D* outline = playerOutline(root.scene());
    for (int side = 0; side < 2; ++side) {
        SceneObject& stream = root.createChild(side == 0 ? "left" : "right");
        stream.transform().setLocalEulerAngles({0, 0, side == 0 ? 90.0f : -90.0f});
        auto& ps = stream.addComponent<ParticleSystem>();
        ps.main.duration = 1.8f;
        ps.main.looping = true;
        ps.main.startDelay = side == 0 ? 0 : 0.9f;
        ps.main.startLifetime = 2.2f;
        ps.main.startSpeed = 1.6f;
        ps.main.startSize = kBulletSize;
        ps.main.startRotation = kBulletTurn;
        ps.main.simulationSpace = ParticleSystem::SimulationSpace::World;
        ps.main.maxParticles = 8;
        ps.emission.rateOverTime = 0;
        ps.emission.bursts = burstAtStart(1);
        ps.shape.type = ParticleSystem::ShapeType::Cone;
        ps.shape.radius = 0;
        ps.shape.angle = 0;
        ps.shape.position = {0, 0.2f};
        // The bullets report when they are inside the blob.
        ps.trigger.enabled = outline != nullptr;
        if (outline) ps.trigger.setCollider(0, outline);
        ps.trigger.inside = ParticleSystem::TriggerAction::Callback;
        ps.trigger.enter = ParticleSystem::TriggerAction::Ignore;
        ps.sprite = resources.sprite<Sprite>("Hazards/bullet");
        ps.sortingOrder = 2;
        stream.addComponent<ParticleManager>();
    }
}

ParticleSystem& addLightning(SceneObject& parent, const std::string& name, float halfWidth, Color colour, float rate,
                             float speed, SpriteRef sprite) {
    SceneObject& o = parent.createChild(name);
    auto& ps = o.addComponent<ParticleSystem>();
    ps.main.duration = 1;
    ps.main.looping = true;
    ps.main.startLifetime = {0.08f, 0.22f};
    ps.main.startSpeed = {-speed, speed};
    ps.main.startSize = {0.05f, 0.16f};
    ps.main.startRotation = {0, 90};
    ps.main.startColor = colour;
    ps.main.maxParticles = 300;
    ps.emission.rateOverTime = rate;
    ps.shape.type = ParticleSystem::ShapeType::Edge;
    ps.shape.radius = halfWidth;
    ps.sprite = std::move(sprite);
    ps.sortingOrder = 3;
    return ps;
}

// A small bar in the world above an end piece of the electric wall, `inward` (+1 or -1) towards the
// middle of the screen: a dark track and the fill that grows through each phase.
UiImage& addEnergyBar(SceneObject& piece, const std::string& name, float inward) {
    SceneObject& holder = piece.createChild(name + "Canvas");
    holder.transform().setLocalPosition({0.75f * inward, 0.22f, -0.1f});
    holder.transform().setLocalScale({0.006f, 0.006f, 1});  // 100 canvas units are 0.6 of a unit
    auto& canvas = holder.addComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::WorldSpace;
    canvas.worldSize = {100, 16};
    holder.addComponent<RectTransform>();
    holder.addComponent<WorldCanvasRenderer>().sortingOrder = 4;
    SceneObject& track = holder.createChild("track");
    track.addComponent<RectTransform>().stretch();
    track.addComponent<UiImage>().color = Color{0.05f, 0.08f, 0.2f, 0.75f};
    SceneObject& bar = holder.createChild(name);
    bar.addComponent<RectTransform>().stretch(2);
    auto& image = bar.addComponent<UiImage>();
    image.color = Color{0.55f, 0.9f, 1, 1};
    image.type = UiImage::Type::Filled;
    image.fillMethod = UiImage::FillMethod::Horizontal;
    image.fillOrigin = inward > 0 ? 0 : 1;  // grows towards the middle
    image.setFillAmount(0);
    return image;
}

void buildElectric(SceneObject& root, ResourceStore& resources) {
    root.setTag("BrickDeath");
    const float half = screenHalfWidth(root.scene());
    auto& wall = root.addComponent<HElectify>();
    addBox(root, {2 * half, 0.05f}, true);  // on at the start, like the lightning
    for (int k = 0; k < 2; ++k) {
        SceneObject& piece = root.createChild(k == 0 ? "brickL" : "brickR");
        addLook(piece, resources, "Hazards/brick", 0.45f, 0.22f);
        (k == 0 ? wall.brickL : wall.brickR) = Ref<SceneObject>(piece);
    }
    const SpriteRef spark = resources.sprite<Sprite>("World/spark");
    ParticleSystem& thunder = addLightning(root, "thunder", half, {0.55f, 0.9f, 1, 1}, 110, 0.5f, spark);
    ParticleSystem& thunder2 = addLightning(root, "thunder2", half, {1, 1, 1, 1}, 45, 1.1f, spark);
    // The bolt itself, stretched from edge to edge and shown with the first lightning.
    SceneObject& beam = thunder.object().createChild("beam");
    auto& bolt = beam.addComponent<SpriteRenderer>(resources.sprite<Sprite>("Hazards/electric"));
    bolt.sortingOrder = 2;
    if (bolt.sprite && bolt.sprite->worldSize().x > 0) {
        const Vec2 w = bolt.sprite->worldSize();
        beam.transform().setLocalScale({2 * half / w.x, 0.3f / w.y, 1});
    }
    wall.thunder = Ref<ParticleSystem>(thunder);
    wall.thunder2 = Ref<ParticleSystem>(thunder2);
    for (int k = 0; k < 2; ++k) {
        SceneObject& piece = *(k == 0 ? wall.brickL : wall.brickR);
        UiImage& image = addEnergyBar(piece, k == 0 ? "energy1" : "energy2", k == 0 ? 1.0f : -1.0f);
        (k == 0 ? wall.energy1 : wall.energy2) = Ref<UiImage>(image);
    }
}

// A spiked ball hanging still until the player comes up under it; the ball itself is deadly.
void buildFallingObj(SceneObject& root, ResourceStore& resources) {
    auto& body = root.addComponent<Rigidbody2D>();
    body.setGravityScale(0);
    body.setFreezeRotation(true);
    // What sets it falling: the column below the ball and the ball itself.
    addBox(root, {1.1f, 3.2f}, true, {0, -1.3f});
    root.addComponent<FallingObj>();
    SceneObject& ball = root.createChild("ball");
    ball.setTag("BrickDeath");
    addLook(ball, resources, "Hazards/fallingObj", kFallingDiameter, kFallingDiameter);
    auto& circle = ball.addComponent<Collider2D>();
    circle.setCircle(kFallingDiameter * 0.4f);
    circle.setTrigger(true);
}

struct GateButton {
    const char* value;
    Color colour;
};

void buildColourGate(SceneObject& root, ResourceStore& resources, std::shared_ptr<const HazardSounds> sounds) {
    const float half = screenHalfWidth(root.scene());
    auto& gate = root.addComponent<TriggerManager>();
    auto& sound = root.addComponent<AudioSource>();
    sound.clip = sounds->gateChime;

    SceneObject& obstacle = root.createChild("obstacle");
    obstacle.transform().setLocalPosition({0, 1.4f, 0});
    SceneObject& slab = obstacle.createChild("Look");
    auto& slabLook = slab.addComponent<SpriteRenderer>(resources.sprite<Sprite>("World/platform"));
    slabLook.color = {0.42f, 0.38f, 0.55f, 1};
    if (slabLook.sprite && slabLook.sprite->worldSize().x > 0) {
        const Vec2 w = slabLook.sprite->worldSize();
        slab.transform().setLocalScale({2 * half / w.x, 0.4f / w.y, 1});
    }
    addBox(obstacle, {2 * half, 0.4f}, false);
    gate.obstacle = Ref<SceneObject>(obstacle);

    SceneObject& label = root.createChild("text");
    label.transform().setLocalPosition({0, 2.1f, 0});
    auto& text = label.addComponent<TextMesh>();
    text.characterSize = 0.36f;
    text.bold = true;
    text.sortingOrder = 4;
    gate.text = Ref<TextMesh>(text);

    const GateButton buttons[] = {{"Red", {1, 0.28f, 0.28f, 1}},
                                  {"Green", {0.3f, 0.85f, 0.4f, 1}},
                                  {"X", {0.55f, 0.55f, 0.6f, 1}},
                                  {"Blue", {0.32f, 0.52f, 1, 1}},
                                  {"Yellow", {1, 0.88f, 0.2f, 1}}};
    // The buttons stay clear of the side walls, which cover the screen's edges.
    const float inner = half - 0.8f;
    for (int k = 0; k < 5; ++k) {
        SceneObject& b = root.createChild(std::string("button") + buttons[k].value);
        b.transform().setLocalPosition({-inner + inner / 2 * static_cast<float>(k), 0, 0});
        const Vec2 size = addLook(b, resources, "World/platform", 0.62f, 0.19f, buttons[k].colour);
        addBox(b, {size.x, size.y + 0.2f}, true);
        auto& broadcaster = b.addComponent<TriggerBroadcaster>();
        broadcaster.value = buttons[k].value;
        broadcaster.triggerManager = Ref<TriggerManager>(gate);
    }
}

}  // namespace

void registerHazardTemplates(ResourceStore& resources) {
    ResourceStore* store = &resources;
    auto sounds = std::make_shared<const HazardSounds>(makeSounds());
    const Template cut = brickCut(resources, sounds);
    resources.addTemplate("Hazards/Brick", {"Brick", [store](SceneObject& r) { buildBrick(r, *store); }});
    resources.addTemplate("Hazards/Saw", {"Saw", [store, cut](SceneObject& r) { buildSaw(r, *store, cut); }});
    resources.addTemplate("Hazards/Gun", {"Gun", [store](SceneObject& r) { buildGun(r, *store); }});
    resources.addTemplate("Hazards/Bullet", {"Bullet", [store](SceneObject& r) { buildBullet(r, *store); }});
    resources.addTemplate("Hazards/Electric", {"Electric", [store](SceneObject& r) { buildElectric(r, *store); }});
    resources.addTemplate("Hazards/FallingObj",
                          {"FallingObj", [store](SceneObject& r) { buildFallingObj(r, *store); }});
    resources.addTemplate("Hazards/ColourGate",
                          {"ColourGate", [store, sounds](SceneObject& r) { buildColourGate(r, *store, sounds); }});
    resources.addTemplate("Hazards/Platform", {"Platform", [store](SceneObject& r) { buildPlatform(r, *store); }});
}

}  // namespace gloom
