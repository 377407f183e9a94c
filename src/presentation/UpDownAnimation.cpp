/*
 * Runs each move as one routine that ends by starting the next, so a move begins where the
 * previous one left the point. Without a line at start nothing runs.
 */
#include "presentation/UpDownAnimation.h"

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Random.h"

namespace gloom {

void UpDownAnimation::start() {
    line_ = object().getComponent<LineRenderer>();
    if (line_) startRoutine(move());
}

Routine UpDownAnimation::move() {
    LineRenderer* line = line_.get();
    if (!line) co_return;
    const Vec3 from = line->getPosition(0);
    const Vec3 to{0, scene().random().range(kMinHeight, kMaxHeight), 0};
    float t = 0;
    while (t < CYCLE_TIME) {
        t += scene().time().deltaTime();
        // Capped at 1 so a long last frame lands on the target: t = 0.4 of 0.35 gives 1, not 1.14.
        float u = CYCLE_TIME > 0 ? std::min(t / CYCLE_TIME, 1.0f) : 1.0f;
        if (LineRenderer* l = line_.get()) l->setPosition(0, from + (to - from) * u);
        co_await nextFrame();
    }
    startRoutine(move());
}

}  // namespace gloom
