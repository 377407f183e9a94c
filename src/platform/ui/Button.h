#pragma once
// A button: calls its onClick listeners when a press that began on it is released on it.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace gloom {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // Acts as a click by the user: calls the listeners when the button is interactable.
    bool press();

    void onPointerClick(const PointerEvent& event) override;
};

}  // namespace gloom
