/*
 * Both activation hooks lead to beginLoop(), which looks the animation up again and counts a loop
 * only if startRoutine() reports one; the loops share that reference, and without an animation
 * they go on waiting but play nothing.
 */
#include "presentation/GlitchManager.h"

#include "platform/anim/Animation.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"

namespace gloom {

void GlitchManager::start() {
    beginLoop();
}

void GlitchManager::onEnable() {
    beginLoop();
}

void GlitchManager::beginLoop() {
    animation_ = object().getComponent<Animation>();
    if (startRoutine(glitchLoop())) ++loops_;
}

Routine GlitchManager::glitchLoop() {
    for (;;) {
        co_await waitSeconds(scene().random().range(1.0f, 3.0f));
        if (Animation* a = animation_.get()) a->play();
    }
}

}  // namespace gloom
