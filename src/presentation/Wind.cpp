/*
 * Each gust is one routine that sets the wind, waits and starts its successor.
 */
#include "presentation/Wind.h"

#include "platform/object/SceneObject.h"
#include "platform/render/WindZone.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"

namespace gloom {

void Wind::start() {
    startRoutine(gusts());
}

Routine Wind::gusts() {
    Random& random = scene().random();
    // A missing zone skips the setting but not the wait, so the gusts go on and use a zone added
    // later.
    if (auto* zone = object().getComponent<WindZone>()) {
        zone->windMain = random.range(-0.5f, 1.0f);
        zone->windTurbulence = random.range(0.0f, 1.0f);
    }
    co_await waitSeconds(random.range(0.1f, 0.2f));
    startRoutine(gusts());
}

}  // namespace gloom
