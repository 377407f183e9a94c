#pragma once
// Surface values shared by the colliders (and soft bodies) that use it. Changes reach the bodies
// at the next physics step. Two touching surfaces combine as Box2D does: friction is the square
// root of the product, bounciness the larger of the two.

namespace gloom {

struct PhysicsMaterial2D {
    float bounciness = 0.0f;
    float friction = 0.4f;
};

}  // namespace gloom
