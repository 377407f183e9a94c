/*
 * A wait begun in start() sets `t`; from then on update() raises the speed and moves each particle
 * straight toward the target.
 */
#include "world/ParticleTarget.h"

#include "core/WaitRoom.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace gloom {

void ParticleTarget::start() {
    startRoutine(WaitRoom::waitForSeconds(kDelay, WaitRoom::OnDone{[this](bool) { t = true; }}));
}

void ParticleTarget::update() {
    if (!t) return;
    auto* effect = object().getComponent<ParticleSystem>();
    Vec3 own = transform().position();
    Vec3 aim = target ? target->transform().position() : own;
    // Relative to this object, in its plane; with no target the goal is the object's own position.
    Vec3 goal{aim.x - own.x, aim.y - own.y, 0};
    float dt = scene().time().deltaTime();
    speed += kAcceleration * dt;
    if (!effect) return;
    effect->getParticles(particles_);
    float step = speed * dt;
    for (Particle& p : particles_) {
        Vec3 d = goal - p.position;
        float distance = d.length();
        // A particle within one step lands exactly on the goal: with a step of 0.5 and 0.3 to go
        // it would otherwise overshoot. This also avoids dividing by a zero distance.
        p.position = distance <= step || distance <= 0 ? goal : p.position + d * (step / distance);
    }
    effect->setParticles(particles_);
}

}  // namespace gloom
