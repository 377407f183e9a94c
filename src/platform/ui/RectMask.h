#pragma once
// Clips the drawing of everything under its object to the object's rect (the bounding box when the
// rect is turned), and touches outside the rect do not reach what it clips.

#include "platform/object/Component.h"

namespace gloom {

class RectMask : public Component {};

}  // namespace gloom
