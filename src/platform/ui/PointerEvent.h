#pragma once
// What a widget is told about a pointer (a finger or the mouse): screen pixels with y from the bottom.

#include "platform/object/Vector.h"

namespace gloom {

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;       // now
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // since the previous event of this pointer
};

}  // namespace gloom
