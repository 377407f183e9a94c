/*
 * Logs a watch request and passes it to the engine's service, and tells whether there is a best
 * run to offer.
 */
#include "frontend/WatchRequest.h"

#include "platform/replay/ReplayLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace gloom {

void WatchRequest::request(Scene& scene, Run run) {
    scene.log().info(run == Run::Last ? "Watch the last run" : "Watch the best run");
    if (WatchRequest* watch = scene.engine().tryService<WatchRequest>()) watch->watch(run);
}

bool WatchRequest::bestRunKept(Scene& scene) {
    // A provided service decides alone, as it can also judge playability; without one, a best
    // entry in the library is enough.
    if (const WatchRequest* watch = scene.engine().tryService<WatchRequest>()) return watch->canWatch(Run::Best);
    const ReplayLibrary* library = scene.engine().tryService<ReplayLibrary>();
    return library && library->bestEntry().has_value();
}

}  // namespace gloom
