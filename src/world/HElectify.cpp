/*
 * start() fits the wall to the main camera's view and launches alternate(), which fills the bars,
 * calls toggle() when the phase ends and starts itself anew for the next one. No member stores the
 * state: isOn() reads it from whether the object of `thunder` is active, and toggle() sets it
 * there along with the collider.
 */
#include "world/HElectify.h"

#include "core/RunEffects.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiImage.h"

namespace gloom {

void HElectify::start() {
    float left = 0, right = 0;
    if (Camera* camera = Camera::main(scene())) {
        left = camera->viewportToWorldPoint({0, 0, 0}).x;
        right = camera->viewportToWorldPoint({1, 0, 0}).x;
    }
    if (brickL) brickL->transform().setLocalPosition({left, 0, 0});
    if (brickR) brickR->transform().setLocalPosition({right, 0, 0});
    // The right edge serves as half the width, which relies on a view centred on x = 0: edges at
    // -2.8 and 2.8 give a box 5.6 wide.
    if (thunder) thunder->shape.radius = right;
    if (thunder2) thunder2->shape.radius = right;
    if (Collider2D* box = object().getComponent<Collider2D>()) box->setSize({2 * right, 0.05f});
    startRoutine(alternate());
}

bool HElectify::isOn() const {
    return thunder && thunder->object().activeSelf();
}

void HElectify::toggle() {
    const bool on = !isOn();
    if (thunder) thunder->object().setActive(on);
    if (thunder2) thunder2->object().setActive(on);
    if (Collider2D* box = object().getComponent<Collider2D>()) box->setEnabled(on);
}

Routine HElectify::alternate() {
    // Counts from 0 in each phase, so the time by which a frame runs past PHASE is not carried
    // over.
    float t = 0;
    while (t < PHASE) {
        if (RunEffects::isFrozen(scene())) {
            // Frozen: the wall goes dark and its clock stands still; it starts again from off.
            if (isOn()) toggle();
            co_await endOfFrame();
            continue;
        }
        t += scene().time().frameDeltaTime();
        if (energy1) energy1->setFillAmount(t / PHASE);
        if (energy2) energy2->setFillAmount(t / PHASE);
        co_await endOfFrame();
    }
    toggle();
    startRoutine(alternate());
}

}  // namespace gloom
