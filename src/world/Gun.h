#pragma once
// A gun: it turns toward the player and fires its particles while the player is at or above it, and
// falls silent while the player is below. A particle that reaches the player's outline is a hazard
// hit: gameOver(true, false) once, and the gun stops until the next frame starts it again. While the
// run's hazards are frozen the gun neither aims nor fires, and its bullets hang where they are.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace gloom {

class ParticleSystem;

class Gun : public Component {
public:
    Ref<ParticleSystem> part;  // the gun's own effect, found when it starts
    Ref<SceneObject> player;   // the first object tagged "Arm", found when it starts

    void start() override;
    void update() override;
    void onParticleTrigger() override;

    // The turn about the depth axis, in degrees, that aims from `from` at `target`: minus the
    // target's elevation, atan2(dy, distance in the x-z plane); the same on either side.
    static float aimAngle(Vec3 from, Vec3 target);

private:
    void aim();

    bool held_ = false;  // paused by the freeze
};

}  // namespace gloom
