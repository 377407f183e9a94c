#pragma once
// The plane geometry of the jump control, one small function per rule, so the pull can be read
// (and tested) step by step.

#include <vector>

#include "platform/object/Vector.h"

namespace gloom::jump {

// (x, y) -> (-y, x)
Vec2 perpendicular(Vec2 v);
// Counter-clockwise by `degrees`.
Vec2 rotate(Vec2 v, float degrees);
// The point of segment [a, b] closest to p (a when the segment has no length).
Vec2 closestPointOnSegment(Vec2 a, Vec2 b, Vec2 p);
// Unsigned angle between two vectors in degrees; 0 when either has no length.
float angleBetween(Vec2 a, Vec2 b);

// Rotate mode: the signed turn (degrees, to subtract from the body's angle) that brings the grabbed
// point toward the tap, `toTap` and `toGrabbed` measured from the body's centre.
float rotateStep(Vec2 toTap, Vec2 toGrabbed, float rotateSpeed, float fixedDeltaTime);

// The outward direction of a closed shape at vertex `index` (local, not normalised): the
// perpendicular of the sum of its two edges, negated when `winding` is set.
Vec2 vertexNormal(const std::vector<Vec2>& vertices, int index, bool winding);

// Cone mode: a tap more than half of `coneAngle` off `normal` (seen from the grabbed point) is
// moved onto the nearer edge of the cone, no farther than `maxPullBack` from the grabbed point.
Vec2 limitToCone(Vec2 grabbed, Vec2 normal, Vec2 tap, float coneAngle, float maxPullBack);

// The pull-back limit: the tap no farther than `maxPullBack` from the grabbed point, along the same
// line, with the squared distance that remains.
struct PullBack {
    Vec2 point;
    float squaredDistance = 0;
};
PullBack limitPullBack(Vec2 grabbed, Vec2 tap, float maxPullBack);

// The release: the push's direction (away from the tap) and its distance divisor, the larger of
// the distance and 0.5 raised to the power 0.6.
Vec2 releaseDirection(Vec3 player, Vec2 tap);
float releaseDivisor(Vec3 player, Vec2 tap);

}  // namespace gloom::jump
