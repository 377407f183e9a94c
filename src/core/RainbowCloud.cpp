/*
 * Keeps an object hovering at a fixed height above the main camera, easing towards it each physics
 * step.
 */
#include "core/RainbowCloud.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"

namespace gloom {

void RainbowCloud::start() {
    // Once it has no parent, nothing but `fixedUpdate` here carries the cloud along.
    transform().setParent(nullptr, true);
    if (Camera* cam = Camera::main(scene())) target = cam->object();
}

void RainbowCloud::fixedUpdate() {
    SceneObject* cam = target.get();
    if (!cam) return;
    smoothSpeed = static_cast<float>(scene().random().range(30, 50));
    const Vec3 own = transform().position();
    const Vec3 desired{own.x, cam->transform().position().y + kHeightAboveCamera, own.z};
    // The share moved grows with the gap: 9 units at a speed of 45 give k = 0.2, a step of 1.8.
    // The clamp stops a gap wider than `smoothSpeed` from overshooting.
    const float k = std::clamp(distance(own, desired) / smoothSpeed, 0.0f, 1.0f);
    transform().setPosition(own + (desired - own) * k);
}

}  // namespace gloom
