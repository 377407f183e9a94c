/*
 * Each frame update() makes the cheap child count, and on one frame in kCheckEvery it also walks
 * the object's whole tree to compare its top with the players' darkness. Either test alone is
 * enough to remove the object.
 */
#include "world/LeftBehindCleaner.h"

#include <algorithm>

#include "core/PlayerManager.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace gloom {

namespace {

float highest(const Transform& t) {
    float y = t.position().y;
    for (const Transform* child : t.children()) y = std::max(y, highest(*child));
    return y;
}

}  // namespace

std::optional<float> LeftBehindCleaner::lowestDarkness(const Scene& scene) {
    const auto players = scene.findWithTag("Arm");
    if (players.empty()) return std::nullopt;
    std::optional<float> lowest;
    for (const SceneObject* player : players) {
        const auto* manager = player->getComponent<PlayerManager>();
        if (!manager || !manager->isActiveAndEnabled() || manager->tutorialB) return std::nullopt;
        const SceneObject* darkness = manager->darkness.get();
        if (!darkness) return std::nullopt;
        const float y = darkness->transform().position().y;
        // The lower darkness decides: with players at 100 and 70, the one at 70 may still have the
        // object in view.
        lowest = lowest ? std::min(*lowest, y) : y;
    }
    return lowest;
}

float LeftBehindCleaner::top() const {
    return highest(transform()) + reach;
}

bool LeftBehindCleaner::leftBehind() const {
    if (whenEmpty && transform().childCount() == 0) return true;
    const std::optional<float> darkness = lowestDarkness(scene());
    // With the darkness at 100 and the default 40, the object goes once its top is below 60.
    return darkness && top() < *darkness - belowDarkness;
}

void LeftBehindCleaner::update() {
    if (object().destroyRequested()) return;
    const bool emptyNow = whenEmpty && transform().childCount() == 0;
    // An object with id 7 is tested on frames 23, 53, 83 and so on.
    const bool checkNow = (scene().time().frameCount() + object().id()) % kCheckEvery == 0;
    if (emptyNow || (checkNow && leftBehind())) object().destroy();
}

}  // namespace gloom
