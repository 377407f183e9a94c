/*
 * An endless routine hides and restores one of two objects, keeping the drawn index across the
 * wait so that the eye it hid is the one it shows again.
 */
#include "presentation/EyeManager.h"

#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"

namespace gloom {

void EyeManager::start() {
    startRoutine(flicker());
}

Routine EyeManager::flicker() {
    for (;;) {
        co_await waitSeconds(scene().random().range(0.5f, 2.0f));
        int k = scene().random().range(0, 2);
        if (SceneObject* eye = eyes[k].get()) eye->setActive(false);
        co_await waitSeconds(scene().random().range(0.05f, 0.15f));
        if (SceneObject* eye = eyes[k].get()) eye->setActive(true);
    }
}

}  // namespace gloom
