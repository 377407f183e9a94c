/*
 * Copies the live particles into a reused buffer, snaps their positions and writes them back,
 * after the frame's ordinary updates have moved things.
 */
#include "presentation/SDisco.h"

#include "core/GameRules.h"
#include "platform/object/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace gloom {

float SDisco::snap(float value) {
    // Halves go to the even cell: 0.5 * 5 = 2.5 rounds to 2, giving 0.4.
    return roundHalfEven(kCellsPerUnit * value) / kCellsPerUnit;
}

void SDisco::lateUpdate() {
    auto* effect = object().getComponent<ParticleSystem>();
    if (!effect) return;
    int count = effect->getParticles(buffer_, kMaxParticles);
    for (int i = 0; i < count; ++i) {
        Particle& p = buffer_[static_cast<std::size_t>(i)];
        p.position.x = snap(p.position.x);
        p.position.y = snap(p.position.y);
    }
    if (count > 0) effect->setParticles(buffer_, count, 0);
}

}  // namespace gloom
