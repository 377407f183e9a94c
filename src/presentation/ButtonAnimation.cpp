/*
 * Runs the pulse as a ring of routines: scaleUp starts scaleDown, which starts anim, which waits
 * and starts scaleUp again. Disabling breaks the ring by cancelling the pending first call and
 * stopping the routines.
 */
#include "presentation/ButtonAnimation.h"

#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace gloom {

void ButtonAnimation::onEnable() {
    // Growth is added to the current scale, so a pulse cut off midway needs this reset.
    transform().setLocalScale({kRestScale, kRestScale, kRestScale});
    initCall_ = invoke([this] { init(); }, static_cast<float>(delay));
}

void ButtonAnimation::onDisable() {
    cancelInvoke(initCall_);
    stopAllRoutines();
}

void ButtonAnimation::init() {
    if (object().activeInHierarchy()) startRoutine(scaleUp());
}

void ButtonAnimation::grow(float amount) {
    Vec3 s = transform().localScale();
    transform().setLocalScale({s.x + amount, s.y + amount, s.z + amount});
}

Routine ButtonAnimation::scaleUp() {
    if (SceneObject* target = change.get())
        target->transform().setPosition(transform().position() + Vec3{0, kChangeRaise, 0});
    const float step = scene().time().fixedDeltaTime();
    float t = 0;
    do {
        grow(kGrowth * step);
        t += step;
        co_await endOfFrame();
    } while (t < kHalfPulse);
    startRoutine(scaleDown());
}

Routine ButtonAnimation::scaleDown() {
    const float step = scene().time().fixedDeltaTime();
    // Counts the same steps as scaleUp, so the scale goes from 0.8 to about 1.12 and back without
    // drifting.
    for (float t = 0; t < kHalfPulse; t += step) {
        grow(-kGrowth * step);
        co_await endOfFrame();
    }
    startRoutine(anim());
}

Routine ButtonAnimation::anim() {
    co_await waitSeconds(kPause);
    startRoutine(scaleUp());
}

}  // namespace gloom
