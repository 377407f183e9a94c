/*
 * Shifts up to two objects sideways, once at start, measuring from the corner points that
 * CameraFollow stored in its own start.
 */
#include "core/BgElementManager.h"

#include "core/CameraFollow.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace gloom {

void BgElementManager::start() {
    Camera* cam = Camera::main(scene());
    CameraFollow* follow = cam ? cam->object().getComponent<CameraFollow>() : nullptr;
    if (!follow) {
        scene().log().warning("BgElementManager: the main camera has no CameraFollow");
        return;
    }
    if (SceneObject* left = l.get()) {
        const Vec3 p = left->transform().position();
        // Only x changes: a left corner at -2.8 with offset 1.4 puts the element at -1.4. The
        // right side mirrors this by subtracting.
        left->transform().setPosition({follow->l.x + offset, p.y, p.z});
    }
    if (SceneObject* right = r.get()) {
        const Vec3 p = right->transform().position();
        right->transform().setPosition({follow->r.x - offset, p.y, p.z});
    }
}

}  // namespace gloom
