/*
 * Dresses a brick once, from values that the main camera's BgManager must already have read in its
 * own start().
 */
#include "world/BrickManager.h"

#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "world/BgManager.h"

namespace gloom {

BgManager* BrickManager::environment(Scene& scene) {
    Camera* camera = Camera::main(scene);
    return camera ? camera->object().getComponent<BgManager>() : nullptr;
}

void BrickManager::start() {
    BgManager* bg = environment(scene());
    if (!bg) return;
    SpriteRenderer* renderer = object().getComponentInChildren<SpriteRenderer>(true);
    if (renderer) renderer->color = bg->cubeSwitch[0];
    if (bg->differentBrick) {
        if (renderer) renderer->sprite = extra;
        // Each axis is multiplied, so a brick placed at scale 2 ends at 3 and uneven proportions
        // are kept.
        Vec3 s = transform().localScale();
        transform().setLocalScale({s.x * 1.5f, s.y * 1.5f, s.z * 1.5f});
    }
}

}  // namespace gloom
