/*
 * Holds the run-wide freeze and its icy tint. Turning the freeze on tints the hazards present,
 * `update` catches those that appear later, and turning it off gives every sprite its colour back.
 * `frosted_` links these steps: it remembers which sprites are tinted and what they looked like
 * before.
 */
#include "core/RunEffects.h"

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"

namespace gloom {

const RunEffects* RunEffects::of(const Scene& scene) {
    return scene.findSystem<RunEffects>();
}

bool RunEffects::isFrozen(const Scene& scene) {
    const RunEffects* effects = of(scene);
    // With no effects in the scene the run counts as not frozen, so callers need no null check.
    return effects && effects->frozen;
}

void RunEffects::setFrozen(bool on) {
    frozen = on;
    if (on) {
        frostNewHazards();
    } else {
        thaw();
    }
}

void RunEffects::update() {
    if (frozen) frostNewHazards();  // rows spawned during the freeze freeze too
}

void RunEffects::frostNewHazards() {
    std::vector<SpriteRenderer*> sprites;
    for (SceneObject* hazard : scene_.findWithTag("BrickDeath")) hazard->collectComponentsInChildren(sprites, true);
    for (SpriteRenderer* sprite : sprites) {
        const bool known = std::any_of(frosted_.begin(), frosted_.end(),
                                       [sprite](const auto& entry) { return entry.first.get() == sprite; });
        // The tint multiplies, so a second pass would darken a red of 1.0 from 0.62 to about 0.38
        // and record the tinted colour as the original.
        if (known) continue;
        // The colour must be saved before the tint below overwrites it.
        frosted_.emplace_back(Ref<SpriteRenderer>(*sprite), sprite->color);
        const Color c = sprite->color;
        sprite->color = {c.r * kFrost.r, c.g * kFrost.g, c.b * kFrost.b, c.a};
    }
}

void RunEffects::thaw() {
    for (auto& [sprite, original] : frosted_) {
        // A sprite may have gone during the freeze; its entry is skipped.
        if (sprite) sprite->color = original;
    }
    // Emptying the list lets the next freeze record and tint the same sprites afresh.
    frosted_.clear();
}

}  // namespace gloom
