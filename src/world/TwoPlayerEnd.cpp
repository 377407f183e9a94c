/*
 * Adds up unscaled time from the moment the screen is enabled, ignoring input until READY_AFTER;
 * from then on a tap, a back release or goHome itself loads the home scene.
 */
#include "world/TwoPlayerEnd.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"

namespace gloom {

void TwoPlayerEnd::onEnable() {
    shownFor_ = 0;
    if (home) home->interactable = false;
}

void TwoPlayerEnd::update() {
    shownFor_ += scene().time().unscaledDeltaTime();
    if (shownFor_ < READY_AFTER) return;
    if (home) home->interactable = true;
    const Input& input = scene().input();
    if (input.primaryDown() || input.backReleased()) goHome();
}

void TwoPlayerEnd::goHome() {
    // The button and update can both ask for the same tap; only the first request loads.
    if (leaving_) return;
    leaving_ = true;
    scene().engine().scenes().load("scene 1");
}

}  // namespace gloom
