/*
 * Links the particle stream on this object to the run: update() pauses and resumes it with the
 * freeze, and a trigger event ends the game of the player found in start().
 */
#include "world/ParticleManager.h"

#include "core/PlayerManager.h"
#include "core/RunEffects.h"
#include "platform/object/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"

namespace gloom {

void ParticleManager::start() {
    SceneObject* p = scene().find("Player");
    player = p ? p->getComponent<PlayerManager>() : nullptr;
}

void ParticleManager::update() {
    ParticleSystem* stream = object().getComponent<ParticleSystem>();
    if (!stream) return;
    const bool frozen = RunEffects::isFrozen(scene());
    // `held_` marks a pause made here, so a stream that was not playing when the freeze began is
    // not started when it ends.
    if (frozen && !held_ && stream->isPlaying()) {
        held_ = true;
        stream->pause();
    } else if (!frozen && held_) {
        held_ = false;
        stream->play();
    }
}

void ParticleManager::onParticleTrigger() {
    if (PlayerManager* pm = player.get()) pm->gameOver(true, true);
}

}  // namespace gloom
