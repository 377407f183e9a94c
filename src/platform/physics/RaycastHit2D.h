#pragma once
// The first collider hit by a ray.

#include "platform/object/Vector.h"

namespace gloom {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // along the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace gloom
