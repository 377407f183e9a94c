/*
 * Walks down the first children in one routine, scaling an object, waiting a frame, then moving on
 * to its first child.
 */
#include "presentation/RootAnimation.h"

#include "platform/object/SceneObject.h"

namespace gloom {

void RootAnimation::start() {
    startRoutine(grow());
}

Routine RootAnimation::grow() {
    co_await nextFrame();
    Ref<SceneObject> level = object();
    level->transform().setLocalScale({1, 1, 1});
    while (level && level->transform().childCount() > 0) {
        Ref<SceneObject> next = level->transform().child(0)->object();
        co_await nextFrame();
        // The child may be destroyed during the wait; its Ref then reads as null and the walk
        // ends.
        if (!next) break;
        next->transform().setLocalScale({1, 1, 1});
        level = next;
    }
}

}  // namespace gloom
