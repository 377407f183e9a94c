#pragma once
// Makes every particle of the effect on its object fly to a target, one second (real time) after the
// component starts, faster and faster: the speed grows by 50 units per second every second. Particles
// that reach the target stay there until their lifetime ends. The effect is expected to simulate in its
// own unrotated, unscaled space.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Particle.h"

namespace gloom {

class ParticleTarget : public Component {
public:
    static constexpr float kAcceleration = 50;
    static constexpr float kDelay = 1;

    Ref<SceneObject> target;
    bool t = false;   // the flight has begun
    float speed = 0;  // units per second

    void start() override;
    void update() override;

private:
    std::vector<Particle> particles_;
};

}  // namespace gloom
