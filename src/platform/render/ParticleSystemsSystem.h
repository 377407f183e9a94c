#pragma once
// Runs the scene's particle effects: every frame, after the components' update, each enabled effect
// advances by the frame's scaled time (or real time when it asks), then the effects whose particles
// met their trigger colliders call onParticleTrigger() on the enabled components of their object.
// Also holds the particle gravity and the wind zones.

#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/Vector.h"
#include "platform/scene/SceneSystem.h"

namespace gloom {

class ParticleSystem;
class Scene;
class WindZone;

class ParticleSystemsSystem : public SceneSystem {
public:
    explicit ParticleSystemsSystem(Scene& scene) : scene_(scene) {}

    Vec2 gravity{0, -9.81f};  // times each effect's gravityModifier

    void add(ParticleSystem& system);
    void addWindZone(WindZone& zone);

    // The wind acceleration at a world point for a particle of the given seed, at time t.
    Vec2 windAt(Vec2 world, float t, std::uint32_t seed) const;
    bool hasWind() const;

    void update() override;
    // One frame of simulation and trigger reports with the given scaled and real durations.
    void step(float scaledDt, float realDt);

    int liveSystems() const;

private:
    Scene& scene_;
    std::vector<Ref<ParticleSystem>> systems_;
    std::vector<Ref<WindZone>> winds_;
    std::vector<Ref<ParticleSystem>> due_;
};

}  // namespace gloom
