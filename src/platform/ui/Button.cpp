/*
 * Turns a pointer click into press(), which calls the listeners only while interactable.
 */
#include "platform/ui/Button.h"

namespace gloom {

bool Button::press() {
    if (!isInteractable()) return false;
    onClick.invoke();
    return true;
}

void Button::onPointerClick(const PointerEvent&) {
    press();
}

}  // namespace gloom
