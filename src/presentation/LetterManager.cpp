/*
 * Collects the children before playing them, since the walk spans many frames: children added
 * later are left out, and one that has gone or has no animation still takes its delay.
 */
#include "presentation/LetterManager.h"

#include <vector>

#include "platform/anim/Animation.h"
#include "platform/object/SceneObject.h"

namespace gloom {

void LetterManager::start() {
    startRoutine(letters());
}

Routine LetterManager::letters() {
    std::vector<Ref<SceneObject>> children;
    for (Transform* child : transform().children()) children.emplace_back(child->object());
    for (const Ref<SceneObject>& child : children) {
        if (SceneObject* c = child.get()) {
            if (Animation* a = c->getComponent<Animation>()) a->play();
        }
        co_await waitRealSeconds(kLetterDelay);
    }
}

}  // namespace gloom
