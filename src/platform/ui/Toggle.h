#pragma once
// An on/off switch: a click flips `isOn`; the `graphic` (a check mark) is drawn only while it is on.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace gloom {

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);  // calls the listeners when it changes
    void setIsOnWithoutNotify(bool on);
    bool press();  // a click: flips when interactable

    void onPointerClick(const PointerEvent& event) override;
    void start() override;
    void lateUpdate() override;

private:
    void showGraphic();
    bool isOn_ = false;
};

}  // namespace gloom
