#pragma once
// A particle effect: an emitter (rate over time and bursts, over a cycle of `duration` seconds, looping
// or once), particles with start lifetime, speed, size, rotation and colour drawn from ranges, gravity,
// wind, colour and size over lifetime, collision planes and a trigger list of colliders. It simulates
// in the scene's ParticleSystemsSystem after the components' update, by the frame's scaled time. Its
// random draws come from its own generator, seeded when it is first enabled from the engine's seed and
// its object's creation number (or from randomSeed): a run repeats exactly, and effects never shift
// the game's own random draws. It draws each particle as a square sprite.
//
// Playing: play() starts (or resumes after pause()); stop() ends emission and either lets the live
// particles finish or clears them; a once-only effect stops playing when its cycle is over and its last
// particle has died. Live particles keep moving after stop(); pause() freezes everything.

#include <cstdint>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/Vector.h"
#include "platform/render/Gradient.h"
#include "platform/render/Particle.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/services/Random.h"

namespace gloom {

class Collider2D;
class SceneObject;

class ParticleSystem : public Renderer {
public:
    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    enum class ShapeType { Circle, Cone, Box, Edge };
    enum class TriggerEvent { Inside, Outside, Enter, Exit };
    enum class TriggerAction { Ignore, Kill, Callback };

    // A value drawn uniformly between min and max (a constant when they are equal).
    struct Range {
        float min = 0, max = 0;
        constexpr Range() = default;
        constexpr Range(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally as a number
        constexpr Range(float lo, float hi) : min(lo), max(hi) {}
        float pick(Random& random) const { return min == max ? min : random.range(min, max); }
    };
    // A colour blended at random between two colours (a constant when they are equal).
    struct ColorRange {
        Color min = Color::white(), max = Color::white();
        constexpr ColorRange() = default;
        constexpr ColorRange(Color c) : min(c), max(c) {}  // NOLINT
        constexpr ColorRange(Color a, Color b) : min(a), max(b) {}
        Color pick(Random& random) const { return min == max ? min : lerp(min, max, random.value()); }
    };
    struct Burst {
        float time = 0;                // seconds into the cycle
        int count = 30;                // particles per burst
        int cycleCount = 1;            // bursts; 0 repeats for the whole cycle
        float repeatInterval = 0.01f;  // seconds between repeats
        float probability = 1;         // chance of each burst firing
    };

    struct MainModule {
        float duration = 5;
        bool looping = true;
        bool playOnAwake = true;  // plays whenever the object becomes enabled
        float startDelay = 0;
        Range startLifetime{5};
        Range startSpeed{5};
        Range startSize{1};
        Range startRotation{0};         // degrees
        Range startAngularVelocity{0};  // degrees per second
        ColorRange startColor;
        float gravityModifier = 0;  // times the particle gravity of the scene
        SimulationSpace simulationSpace = SimulationSpace::Local;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        Range rateOverTime{10};  // particles per second (drawn once per step when a range)
        std::vector<Burst> bursts;
        int burstCount() const { return static_cast<int>(bursts.size()); }
        Burst getBurst(int index) const;
        void setBurst(int index, Burst burst);  // grows the list when index is past its end
    };
    // Where particles start and where they head, in the object's space before its own rotation. The
    // cone and edge point along +y; the circle points outward.
    struct ShapeModule {
        bool enabled = true;
        ShapeType type = ShapeType::Cone;
        float radius = 1;
        float radiusThickness = 1;  // 1 emits from the whole area, 0 from the rim only
        float angle = 25;           // cone half-angle, degrees
        float arc = 360;            // circle arc, degrees from +x
        Vec2 boxSize{1, 1};
        Vec2 position;                    // offset of the shape
        float rotation = 0;               // turn of the shape about z, degrees
        float randomDirectionAmount = 0;  // 0 shape direction .. 1 random direction
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color = Gradient::fade();  // multiplies the start colour over the particle's life
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float startMultiplier = 1, endMultiplier = 0;
    };
    struct ExternalForcesModule {  // wind zones
        bool enabled = false;
        float multiplier = 1;
    };
    // Planes are objects: the plane runs through the object's position, facing the object's up (+y).
    // Particles coming from the facing side bounce off it; lifetimeLoss 1 kills them on contact.
    struct CollisionModule {
        bool enabled = false;
        std::vector<Ref<SceneObject>> planes;
        float bounce = 1;        // part of the speed into the plane kept after the bounce
        float dampen = 0;        // part of the speed along the plane lost
        float lifetimeLoss = 0;  // part of the start lifetime lost per collision
        float minKillSpeed = 0;  // particles slower than this after a collision die
        float radiusScale = 1;   // of half the particle size
        int planeCount() const { return static_cast<int>(planes.size()); }
        SceneObject* getPlane(int index) const;
        void setPlane(int index, SceneObject* plane);  // grows the list when index is past its end
    };
    // Colliders whose shape the particles are tested against (their centre point), once per step.
    struct TriggerModule {
        bool enabled = false;
        std::vector<Ref<Collider2D>> colliders;  // up to 32 are tested
        TriggerAction inside = TriggerAction::Callback;
        TriggerAction outside = TriggerAction::Ignore;
        TriggerAction enter = TriggerAction::Callback;
        TriggerAction exit = TriggerAction::Ignore;
        int colliderCount() const { return static_cast<int>(colliders.size()); }
        Collider2D* getCollider(int index) const;
        void setCollider(int index, Collider2D* collider);  // grows the list when index is past its end
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    ExternalForcesModule externalForces;
    CollisionModule collision;
    TriggerModule trigger;
    SpriteRef sprite;              // the look of each particle; none draws plain squares
    std::uint64_t randomSeed = 0;  // 0: derived from the engine's seed and the object when first enabled

    void onEnable() override;
    void onDisable() override;

    // Playing; withChildren also reaches the effects on active descendants.
    void play(bool withChildren = true);
    void stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void pause(bool withChildren = true);
    void clear(bool withChildren = true);
    void emit(int count);  // at once, whether playing or not

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    bool isAlive() const { return isPlaying() || !particles_.empty(); }
    float time() const { return time_; }  // seconds into the current cycle

    // Live particles.
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Copies up to maxCount (all when negative) live particles into out; returns how many.
    int getParticles(std::vector<Particle>& out, int maxCount = -1) const;
    // Replaces the live particles; those with no remaining lifetime are dropped.
    void setParticles(const std::vector<Particle>& particles);
    // Overwrites `count` live particles from index `offset` with the first `count` of `particles`,
    // leaving the others; overwritten ones with no remaining lifetime die.
    void setParticles(const std::vector<Particle>& particles, int count, int offset = 0);

    // The particles of a trigger event at the last step (Callback events only); returns how many.
    int getTriggerParticles(TriggerEvent type, std::vector<Particle>& out) const;
    int triggerParticleCount(TriggerEvent type) const;
    int collisionsLastStep() const { return collisionsLastStep_; }

    // Advances this effect by dt seconds (the scene's system calls it every frame). Returns whether a
    // trigger callback is due.
    bool simulate(float dt);

    // World placement of a particle (its position, and the size it is drawn at).
    Vec2 worldPosition(const Particle& p) const;
    float drawnSize(const Particle& p) const;
    Color currentColor(const Particle& p) const;

    FloatRect bounds() const override;
    void draw(RenderContext& context) const override;

private:
    std::uint64_t derivedSeed() const;
    void playSelf();
    void stopSelf(StopBehavior behavior);
    template <class Fn>
    void forTree(bool withChildren, Fn fn);
    void emitOne();
    void advanceEmission(float dt);
    void moveParticles(float dt);
    void collide();
    void testTriggers();
    Vec2 toWorldVector(Vec2 v) const;
    Vec2 toLocalVector(Vec2 v) const;

    std::vector<Particle> particles_;
    Random random_;
    bool seeded_ = false;
    bool registered_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0;
    float delayLeft_ = 0;
    float rateCarry_ = 0;
    float age_ = 0;  // seconds simulated since the effect was registered (wind pulses)
    int collisionsLastStep_ = 0;
    std::vector<Particle> triggerLists_[4];
};

}  // namespace gloom
