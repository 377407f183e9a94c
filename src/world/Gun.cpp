#include "world/Gun.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/PlayerManager.h"
#include "core/RunEffects.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Particle.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace gloom {

float Gun::aimAngle(Vec3 from, Vec3 target) {
    const Vec3 d = target - from;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return -std::atan2(d.y, flat) * kRadToDeg;
}

void Gun::start() {
    player = scene().findFirstWithTag("Arm");
    part = object().getComponentInChildren<ParticleSystem>(true);
    if (part && player) {
        // The player's outline leads the effect's trigger list, so particles report when inside it.
        if (Collider2D* outline = player->getComponent<Collider2D>()) {
            part->trigger.enabled = true;
            part->trigger.setCollider(0, outline);
        }
    }
}

void Gun::update() {
    SceneObject* target = player.get();
    if (!target) return;
    if (RunEffects::isFrozen(scene())) {
        // Frozen: the gun holds its fire and its bullets hang in the air.
        if (ParticleSystem* effect = part.get(); effect && !effect->isPaused()) effect->pause();
        held_ = true;
        return;
    }
    if (held_) {
        held_ = false;
        if (ParticleSystem* effect = part.get(); effect && effect->isPaused()) effect->play();
    }
    if (ParticleSystem* effect = part.get()) {
        const bool below = target->transform().position().y < transform().position().y;
        if (below && effect->isPlaying()) {
            effect->stop();
            scene().log().info("stop");
        } else if (!below && !effect->isPlaying()) {
            effect->play();
            scene().log().info("inizia");
        }
    }
    aim();
}

void Gun::aim() {
    // The gun's parent turns; a gun without a parent turns itself.
    Transform* turning = transform().parent() ? transform().parent() : &transform();
    const float angle = aimAngle(turning->position(), player->transform().position());
    turning->setLocalEulerAngles({0, 0, angle});
}

void Gun::onParticleTrigger() {
    ParticleSystem* effect = part.get();
    if (!effect) return;
    std::vector<Particle> inside;
    const int count = effect->getTriggerParticles(ParticleSystem::TriggerEvent::Inside, inside);
    scene().log().info(std::to_string(count));
    SceneObject* target = player.get();
    if (count == 0 || !target) return;
    // A bullet that hit is spent: without this one bullet would hit on every step it spends
    // crossing the blob.
    std::vector<Particle> live;
    effect->getParticles(live);
    for (Particle& p : live) {
        if (p.insideMask & 1u) p.remainingLifetime = 0;
    }
    effect->setParticles(live);
    if (PlayerManager* pm = target->getComponent<PlayerManager>()) pm->gameOver(true, false);
    effect->stop();
}

}  // namespace gloom
