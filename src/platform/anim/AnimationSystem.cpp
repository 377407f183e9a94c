/*
 * Once per update, advances the registered animations that are playing, active and enabled, by
 * real or frame time as each one asks. Its references may go empty, and such entries are dropped
 * after the pass.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace gloom {

void AnimationSystem::add(Animation& animation) {
    animations_.emplace_back(animation);
}

void AnimationSystem::update() {
    const Time& time = scene_.time();
    const bool skipCosmetic = scene_.engine().drawsNothing();
    bool dead = false;
    // Animations added during the pass (by events) wait for the next frame.
    const std::size_t n = animations_.size();
    // Goes by index because an add() during advance() may reallocate the vector and invalidate
    // iterators.
    for (std::size_t i = 0; i < n; ++i) {
        Animation* a = animations_[i].get();
        if (!a) {
            dead = true;
            continue;
        }
        if (!a->isPlaying() || (skipCosmetic && a->cosmetic) || !a->isActiveAndEnabled()) continue;
        a->advance(a->unscaledTime ? time.unscaledDeltaTime() : time.frameDeltaTime());
    }
    if (dead) std::erase_if(animations_, [](const Ref<Animation>& r) { return !r; });
}

}  // namespace gloom
