#pragma once
// What a solid contact tells the components of the two objects when it begins.

#include <vector>

#include "platform/object/Vector.h"

namespace gloom {

class Collider2D;

struct ContactPoint2D {
    Vec2 point;   // world
    Vec2 normal;  // world, pointing from the receiving collider toward the other one
    float separation = 0;
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the receiving object's collider
    Collider2D* otherCollider = nullptr;  // the collider it touched
    std::vector<ContactPoint2D> contacts;
    Vec2 relativeVelocity;  // the other's velocity minus the receiver's, at the first contact point
};

}  // namespace gloom
