/*
 * Leaves a log line for each quit request, then passes it to the engine's registered service,
 * looked up afresh each time.
 */
#include "frontend/QuitRequest.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace gloom {

void QuitRequest::request(Scene& scene) {
    scene.log().info("Quit");
    if (QuitRequest* quit = scene.engine().tryService<QuitRequest>()) quit->requestQuit();
}

}  // namespace gloom
