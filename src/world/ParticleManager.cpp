#include "world/ParticleManager.h"

#include "core/PlayerManager.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"

namespace gloom {

void ParticleManager::start() {
    SceneObject* p = scene().find("Player");
    player = p ? p->getComponent<PlayerManager>() : nullptr;
}

void ParticleManager::onParticleTrigger() {
    if (PlayerManager* pm = player.get()) pm->gameOver(true, true);
}

}  // namespace gloom
