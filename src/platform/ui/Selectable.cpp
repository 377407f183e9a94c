/*
 * Decides whether a widget may react and fades its graphic between the normal, pressed and
 * disabled tints. Pointer events only change a count of presses; update() compares the resulting
 * target with the tint shown and moves towards it. Since the target is worked out afresh each
 * frame, a changed switch or canvas group shows without any call.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace gloom {

bool Selectable::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        if (const CanvasGroup* g = o->getComponent<CanvasGroup>()) {
            if (!g->interactable) return false;
            // Checked after the group's own switch, so such a group can still block the widget but
            // hides the groups above it.
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = object().getComponent<Graphic>();
}

void Selectable::onEnable() {
    pressed_ = 0;
    applyTint(true);
}

void Selectable::onDisable() {
    // A release may not arrive while disabled, so the count is cleared here rather than left
    // holding the widget pressed.
    pressed_ = 0;
    if (transition == Transition::ColorTint && targetGraphic) targetGraphic->setTint(Color::white());
}

void Selectable::onPointerDown(const PointerEvent&) {
    if (!isInteractable()) return;
    ++pressed_;
    applyTint(false);
}

void Selectable::onPointerUp(const PointerEvent&) {
    // The floor at zero covers releases whose press was ignored or whose count was cleared by
    // disabling.
    pressed_ = std::max(0, pressed_ - 1);
    applyTint(false);
}

Color Selectable::targetTint() const {
    // Disabled wins over pressed, even while a pointer is still held.
    Color c = !isInteractable() ? colors.disabled : (pressed_ > 0 ? colors.pressed : colors.normal);
    float m = colors.colorMultiplier;
    return {std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f), std::min(c.a * m, 1.0f)};
}

void Selectable::applyTint(bool instant) {
    if (transition != Transition::ColorTint) return;
    // With a fade time set, a call that is not instant only sends the current tint again and
    // leaves the change to update().
    if (instant || colors.fadeDuration <= 0) shownTint_ = targetTint();
    if (targetGraphic) targetGraphic->setTint(shownTint_);
}

void Selectable::update() {
    if (transition != Transition::ColorTint) return;
    Color target = targetTint();
    if (target == shownTint_) {
        if (targetGraphic) targetGraphic->setTint(shownTint_);
        return;
    }
    float dt = scene().time().unscaledDeltaTime();
    // The step is per channel for a full 0..1 change: a fade of 0.1 s and a frame of 0.02 s give
    // 0.2. Smaller changes therefore finish sooner than fadeDuration.
    float step = colors.fadeDuration > 0 ? dt / colors.fadeDuration : 1.0f;
    auto toward = [step](float a, float b) { return moveTowards(a, b, step); };
    shownTint_ = {toward(shownTint_.r, target.r), toward(shownTint_.g, target.g), toward(shownTint_.b, target.b),
                  toward(shownTint_.a, target.a)};
    if (targetGraphic) targetGraphic->setTint(shownTint_);
}

}  // namespace gloom
