/*
 * Logs the opening of the credits and the time scale on each frame, which shows whether time is
 * slowed or stopped, and loads the home scene on closing.
 */
#include "frontend/CreditManager.h"

#include "core/GameRules.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/services/Log.h"

namespace gloom {

void CreditManager::start() {
    scene().log().info("Crediti Aperti");
}

void CreditManager::update() {
    scene().log().info(formatDecimal(scene().time().timeScale()));
}

void CreditManager::close() {
    scene().engine().scenes().load("scene 1");
}

}  // namespace gloom
