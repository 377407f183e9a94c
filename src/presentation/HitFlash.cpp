/*
 * Compares the player's life with the last value each frame and runs the tint in one routine,
 * whose handle is kept so that a new flash can replace it. The plain colour is read once, in
 * start(), and each blink returns to it.
 */
#include "presentation/HitFlash.h"

#include "core/PlayerManager.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/SoftBodySpriteLink.h"

namespace gloom {

void HitFlash::start() {
    if (!player) player = object().getComponent<PlayerManager>();
    if (!link) link = object().getComponent<SoftBodySpriteLink>();
    if (SoftBodySpriteLink* l = link.get()) plain_ = l->color;
    if (PlayerManager* p = player.get()) lastLife_ = p->hp;
}

void HitFlash::update() {
    PlayerManager* p = player.get();
    if (!p) return;
    if (p->hp < lastLife_) flash();
    // Follows rises too, so a loss after healing is measured from the healed value.
    lastLife_ = p->hp;
}

void HitFlash::flash() {
    ++flashes_;
    if (isRoutineRunning(running_)) {
        stopRoutine(running_);
        // The stopped routine may have been in its tinted phase and can no longer restore the
        // colour itself.
        tint(false);
    }
    running_ = startRoutine(blink());
}

Routine HitFlash::blink() {
    for (int k = 0; k < kFlashes; ++k) {
        tint(true);
        co_await waitRealSeconds(kOnSeconds);
        tint(false);
        co_await waitRealSeconds(kOffSeconds);
    }
}

void HitFlash::tint(bool on) {
    if (SoftBodySpriteLink* l = link.get()) l->color = on ? flashColor : plain_;
}

}  // namespace gloom
