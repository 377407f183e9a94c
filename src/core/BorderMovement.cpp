/*
 * Sets a wall's x once from the main camera's view, then copies only the player's height to it
 * each frame.
 */
#include "core/BorderMovement.h"

#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace gloom {

void BorderMovement::start() {
    Camera* cam = Camera::main(scene());
    if (!cam) return;
    // Viewport x runs from 0 at the left edge to 1 at the right.
    const float edge = pos == i::left ? 0.0f : 1.0f;
    const Vec3 p = transform().position();
    transform().setPosition({cam->viewportToWorldPoint({edge, 0, 0}).x, p.y, p.z});
}

void BorderMovement::update() {
    SceneObject* followed = player.get();
    if (!followed) {
        // Being disabled ends the per-frame updates, so the warning is not repeated every frame.
        setEnabled(false);
        scene().log().warning(kMissingPlayer);
        return;
    }
    const Vec3 p = transform().position();
    transform().setPosition({p.x, followed->transform().position().y, p.z});
}

}  // namespace gloom
