#include "frontend/ClearOfBlobs.h"

#include <vector>

#include "core/PlayerManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

namespace gloom {

namespace {

// The blobs on the screen, each where a camera that sees it shows it (two cameras split the screen in
// two-player mode).
std::vector<Vec2> blobsOnScreen(Scene& scene) {
    std::vector<Vec2> out;
    const std::vector<Camera*> cameras = Camera::allCameras(scene);
    for (const PlayerManager* player : scene.findComponents<PlayerManager>()) {
        const Vec3 world = player->transform().position();
        for (const Camera* cam : cameras) {
            if (!cam->visibleWorldRect().contains({world.x, world.y})) continue;
            const Vec3 at = cam->worldToScreenPoint(world);
            out.push_back({at.x, at.y});
            break;
        }
    }
    return out;
}

// The same place mirrored about the screen's middle: anchors, pivot and offset turned upside down.
void mirror(RectTransform& rect) {
    rect.anchorMin.y = 1 - rect.anchorMin.y;
    rect.anchorMax.y = 1 - rect.anchorMax.y;
    rect.pivot.y = 1 - rect.pivot.y;
    rect.setAnchoredPosition({rect.anchoredPosition().x, -rect.anchoredPosition().y});
}

}  // namespace

void keepClearOfBlobs(RectTransform& rect, Scene& scene) {
    const Camera* cam = Camera::main(scene);
    if (!cam) return;
    const std::vector<Vec2> blobs = blobsOnScreen(scene);
    const float screenHeight = static_cast<float>(cam->screenHeight());
    const float margin = 0.1f * screenHeight;
    const FloatRect here = rect.screenRect();
    const FloatRect there{here.x, screenHeight - here.yMax(), here.width, here.height};
    auto nearABlob = [&](const FloatRect& place) {
        const FloatRect near{place.x - margin, place.y - margin, place.width + 2 * margin, place.height + 2 * margin};
        for (Vec2 b : blobs) {
            if (near.contains(b)) return true;
        }
        return false;
    };
    if (nearABlob(here) && !nearABlob(there)) mirror(rect);
}

}  // namespace gloom
