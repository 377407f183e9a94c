/*
 * Switches on randomly picked children of a decoration once, when it starts.
 */
#include "world/CoreManager.h"

#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"

namespace gloom {

void CoreManager::start() {
    if (center) {
        Vec3 p = transform().position();
        p.x = 0;
        transform().setPosition(p);
    }
    const std::size_t count = transform().childCount();
    if (count == 0) return;
    Random& random = scene().random();
    for (int i = 1;; ++i) {
        const int r = random.range(min, max);
        // With min 1 and max 3, r is 1 or 2: the first pass goes through, the second half the
        // time, and the third ends the loop.
        if (r < i) break;
        const int pick = random.range(0, static_cast<int>(count));
        transform().child(static_cast<std::size_t>(pick))->object().setActive(true);
    }
}

}  // namespace gloom
