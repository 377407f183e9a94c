#pragma once
// A widget that follows drags (sliders, scrollbars, scroll views). The press offers the drag; it begins
// once the pointer has moved past the event system's threshold, and a widget that took the press but
// not the drag (a button inside a scroll view) then loses the press without a click.

#include "platform/ui/PointerEvent.h"

namespace gloom {

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onInitializePotentialDrag(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace gloom
