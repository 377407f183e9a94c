/*
 * One routine counts scaled time from zero and sets the image's fill from it, looking the image up
 * again on each pass.
 */
#include "presentation/TiledAnimation.h"

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiImage.h"

namespace gloom {

void TiledAnimation::start() {
    startRoutine(fill());
}

Routine TiledAnimation::fill() {
    co_await nextFrame();
    float t = 0;
    for (;;) {
        if (auto* image = object().getComponent<UiImage>()) image->setFillAmount(std::clamp(t / kFillTime, 0.0f, 1.0f));
        // Tested after the fill is set, so the last pass still writes a full 1.
        if (t > kEndTime) break;
        co_await nextFrame();
        t += scene().time().deltaTime();
    }
}

}  // namespace gloom
