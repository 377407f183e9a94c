#include "frontend/InformationElementsManager.h"

#include <cmath>
#include <vector>

#include "core/PlayerManager.h"
#include "frontend/LanguageManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gloom {

void InformationElementsManager::start() {
    if (!showing_) setShown(false);
}

void InformationElementsManager::update() {
    if (showing_) keepClearOfBlobs();
}

namespace {

// The banner's place near the top, or the same place mirrored near the bottom.
void placeBanner(RectTransform& rect, bool bottom) {
    const float edge = bottom ? 0.0f : 1.0f;
    const float offset = std::abs(rect.anchoredPosition().y);
    rect.anchorMin.y = rect.anchorMax.y = rect.pivot.y = edge;
    rect.setAnchoredPosition({rect.anchoredPosition().x, bottom ? offset : -offset});
}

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

}  // namespace

void InformationElementsManager::keepClearOfBlobs() {
    SceneObject* p = panel.get();
    RectTransform* rect = p ? p->getComponent<RectTransform>() : nullptr;
    const Camera* cam = Camera::main(scene());
    if (!rect || !cam) return;
    const std::vector<Vec2> blobs = blobsOnScreen(scene());
    // Around the banner, a blob's own size beside its centre: a tenth of the screen's height.
    const float screenHeight = static_cast<float>(cam->screenHeight());
    const float margin = 0.1f * screenHeight;
    const FloatRect here = rect->screenRect();
    const FloatRect there{here.x, screenHeight - here.yMax(), here.width, here.height};
    auto coveredBy = [&](const FloatRect& banner) {
        const FloatRect near{banner.x - margin, banner.y - margin, banner.width + 2 * margin,
                             banner.height + 2 * margin};
        for (Vec2 b : blobs) {
            if (near.contains(b)) return true;
        }
        return false;
    };
    if (coveredBy(here) && !coveredBy(there)) {
        atBottom_ = !atBottom_;
        placeBanner(*rect, atBottom_);
    }
}

void InformationElementsManager::setShown(bool on) {
    showing_ = on;
    if (SceneObject* p = panel.get()) p->setActive(on);
    if (!on) {
        if (Text* label = text.get()) label->text.clear();
    }
}

bool InformationElementsManager::checkIfFirst(int i) {
    if (i < 0 || i >= kHints) return false;
    if (auto* profile = scene().engine().tryService<ProfileStore>()) {
        if (profile->getInt(seenKey(i), 0) != 0) return false;
        profile->setInt(seenKey(i), 1);
    }
    setShown(true);
    keepClearOfBlobs();
    if (Text* label = text.get())
        label->text = LanguageManager::getStringInLanguage(scene(), LanguageManager::kFirstHint + i);
    stopRoutine(hide_);
    hide_ = startRoutine(hideLater(showSeconds));
    return true;
}

bool InformationElementsManager::checkIfFirst(Scene& scene, int i) {
    Camera* cam = Camera::main(scene);
    auto* manager = cam ? cam->object().getComponent<InformationElementsManager>() : nullptr;
    return manager && manager->checkIfFirst(i);
}

Routine InformationElementsManager::hideLater(float seconds) {
    co_await waitRealSeconds(seconds);
    setShown(false);
}

}  // namespace gloom
