/*
 * Moves the camera object towards an aim point worked out from its target, and switches between a
 * normal and a zoomed view. The step depends on the gap, so the camera lags more gently when close
 * and catches up faster when far.
 */
#include "core/CameraFollow.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace gloom {

Camera* CameraFollow::camera() const {
    if (Camera* main = Camera::main(scene())) return main;
    return object().getComponent<Camera>();
}

void CameraFollow::start() {
    // Measured once, so a later zoom leaves l and r as they were; without a camera they stay zero.
    if (Camera* cam = camera()) {
        l = cam->viewportToWorldPoint({0, 0, 0});
        r = cam->viewportToWorldPoint({1, 0, 0});
    }
}

Vec2 CameraFollow::aim(Vec3 p) const {
    const Vec2 followed = moveEverywhere ? Vec2{std::clamp(p.x, -1.0f, 1.0f), p.y} : Vec2{0, p.y + 1};
    // Added after the clamp, so the offset can take x beyond 1 or -1.
    return followed + offset;
}

void CameraFollow::fixedUpdate() {
    SceneObject* followed = target.get();
    if (!followed) return;
    const Vec2 desired = aim(followed->transform().position());
    const Vec2 current = transform().position().xy();
    const float d = distance(current, desired);
    // A speed of zero or less would divide by zero: treat it as "close the whole gap".
    const float k = smoothSpeed > 0 ? std::clamp(d / smoothSpeed, 0.0f, 1.0f) : 1.0f;
    // With smoothSpeed 35, a gap of 7 closes by a fifth, 1.4 units, in one step; with 2, a gap of
    // 1 closes by half.
    const Vec2 next = current + (desired - current) * k;
    transform().setPosition({next.x, next.y, 0});
}

void CameraFollow::zoomAndFollow(bool active) {
    Camera* cam = camera();
    if (active) {
        if (cam) cam->orthographicSize = kZoomedOrthographicSize;
        moveEverywhere = true;
        smoothSpeed = kZoomedSmoothSpeed;
    } else {
        smoothSpeed = kSmoothSpeed;
        moveEverywhere = false;
        if (cam) cam->orthographicSize = kOrthographicSize;
    }
}

}  // namespace gloom
