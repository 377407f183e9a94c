/*
 * start() stores the base position and launches sweep(), which makes one trip there and back and
 * then starts a new sweep; place() adds the curves' offset to that base.
 */
#include "presentation/LoopAnimation.h"

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace gloom {

void LoopAnimation::start() {
    startPosition = transform().localPosition();
    startRoutine(sweep());
}

void LoopAnimation::place(float t) {
    float u = loopTime > 0 ? t / loopTime : 0.0f;
    transform().setLocalPosition(startPosition + Vec3{posX.evaluate(u), posY.evaluate(u), posZ.evaluate(u)});
}

Routine LoopAnimation::sweep() {
    float t = 0;
    while (t < loopTime) {
        // Capped so that the turning point is placed at exactly t / loopTime = 1.
        t = std::min(t + scene().time().deltaTime(), loopTime);
        place(t);
        co_await nextFrame();
    }
    while (t > 0) {
        t = std::max(t - scene().time().deltaTime(), 0.0f);
        place(t);
        co_await nextFrame();
    }
    startRoutine(sweep());
}

}  // namespace gloom
