/*
 * Schedules one delayed call that looks the effect up when it fires, doing nothing without one.
 */
#include "presentation/AnimationStop.h"

#include "platform/object/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace gloom {

void AnimationStop::start() {
    invoke(
        [this] {
            if (auto* effect = object().getComponent<ParticleSystem>()) effect->pause();
        },
        kDelay);
}

}  // namespace gloom
