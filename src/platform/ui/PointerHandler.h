#pragma once
// A widget that reacts to presses: the event system gives a press to the nearest handler at or above
// the topmost raycast target under the pointer, and a click when the release lands on the same handler.

#include "platform/ui/PointerEvent.h"

namespace gloom {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
};

}  // namespace gloom
