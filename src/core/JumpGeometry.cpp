/*
 * Works out how far a tap may pull a grabbed point and which way the release pushes, with
 * functions that keep no state. Because angleBetween has no sign, rotateStep and limitToCone pair
 * it with the sign of cross to pick a side. limitToCone then builds the cone's edge with rotate
 * and drops the tap onto it with closestPointOnSegment.
 */
#include "core/JumpGeometry.h"

#include <algorithm>
#include <cmath>

namespace gloom::jump {

Vec2 perpendicular(Vec2 v) {
    return {-v.y, v.x};
}

Vec2 rotate(Vec2 v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 closestPointOnSegment(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 ab = b - a;
    const float length = ab.length();
    const Vec2 u = length > 0 ? ab / length : ab;
    // u has length 1, so t is a distance along the segment; with no length, t is 0 and a is
    // returned.
    const float t = dot(p - a, u);
    if (t <= 0) return a;
    if (t >= length) return b;
    return a + u * t;
}

float angleBetween(Vec2 a, Vec2 b) {
    const float d = std::sqrt(a.sqrLength() * b.sqrLength());
    if (d < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    return std::acos(std::clamp(dot(a, b) / d, -1.0f, 1.0f)) * 57.29578f;
}

float rotateStep(Vec2 toTap, Vec2 toGrabbed, float rotateSpeed, float fixedDeltaTime) {
    const float theta = angleBetween(toTap, toGrabbed);
    const float s = theta * rotateSpeed * fixedDeltaTime;
    // An angle of 40 at speed 5 and 0.02 s gives a step of 4 degrees; the cap at theta prevents
    // overshooting.
    float step = std::min(theta, s);
    if (cross(toTap, toGrabbed) < 0) step = -step;
    return step;
}

Vec2 vertexNormal(const std::vector<Vec2>& vertices, int index, bool winding) {
    const int count = static_cast<int>(vertices.size());
    const Vec2 c = vertices[static_cast<std::size_t>(index)];
    const Vec2 p = vertices[static_cast<std::size_t>(index <= 0 ? count - 1 : index - 1)];
    const Vec2 n = vertices[static_cast<std::size_t>(index + 1 < count ? index + 1 : 0)];
    const Vec2 e = (c - p) + (n - c);
    Vec2 normal = perpendicular(e);
    if (winding) normal = -normal;
    return normal;
}

Vec2 limitToCone(Vec2 grabbed, Vec2 normal, Vec2 tap, float coneAngle, float maxPullBack) {
    const Vec2 t = tap - grabbed;
    const float beta = angleBetween(normal, t);
    // The negated comparison also returns the tap unchanged when the angle is NaN.
    if (!(beta > coneAngle * 0.5f)) return tap;
    const float r = cross(normal, t);
    const Vec2 o = rotate(normal, coneAngle * (r < 0 ? -0.5f : 0.5f));
    const Vec2 u = o.normalized();  // (0, 0) at or below 0.00001
    return closestPointOnSegment(grabbed, grabbed + u * maxPullBack, tap);
}

PullBack limitPullBack(Vec2 grabbed, Vec2 tap, float maxPullBack) {
    const Vec2 d = tap - grabbed;
    PullBack out{tap, d.sqrLength()};
    if (out.squaredDistance != 0 && out.squaredDistance > maxPullBack * maxPullBack) {
        out.point = grabbed + d.normalized() * maxPullBack;
        out.squaredDistance = maxPullBack * maxPullBack;
    }
    return out;
}

Vec2 releaseDirection(Vec3 player, Vec2 tap) {
    return (player.xy() - tap).normalized();
}

float releaseDivisor(Vec3 player, Vec2 tap) {
    const float dist = distance(Vec3(tap, 0), player);
    return std::pow(std::max(dist, 0.5f), 0.6f);
}

}  // namespace gloom::jump
