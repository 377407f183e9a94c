/*
 * Flips a stored on/off state on a click and shows it before the listeners run, so they find both
 * already changed.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace gloom {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    showGraphic();
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

bool Toggle::press() {
    if (!isInteractable()) return false;
    setIsOn(!isOn_);
    return true;
}

void Toggle::onPointerClick(const PointerEvent&) {
    press();
}

void Toggle::start() {
    showGraphic();
}

void Toggle::lateUpdate() {
    // Repeated so that a graphic assigned or switched later still matches the state.
    showGraphic();
}

void Toggle::showGraphic() {
    if (graphic) graphic->setEnabled(isOn_);
}

}  // namespace gloom
