/*
 * Shows one hint at a time on a shared panel. A request passes the profile's seen flag, opens the
 * panel, writes the text and starts a timed hide; while the panel is up, each update moves it
 * clear of the blobs. A new hint replaces the one showing and restarts the time.
 */
#include "frontend/InformationElementsManager.h"

#include "frontend/ClearOfBlobs.h"
#include "frontend/LanguageManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gloom {

void InformationElementsManager::start() {
    // A hint may have been asked for before this start runs, and hiding would wipe it.
    if (!showing_) setShown(false);
}

void InformationElementsManager::update() {
    if (showing_) keepClearOfBlobs();
}

void InformationElementsManager::keepClearOfBlobs() {
    SceneObject* p = panel.get();
    RectTransform* rect = p ? p->getComponent<RectTransform>() : nullptr;
    if (rect) gloom::keepClearOfBlobs(*rect, scene());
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
        // Marked before it is shown, so a repeated call is refused at once. With no profile,
        // nothing is remembered and each valid call shows.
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
    // Real time lets the hint go away even while the time scale is 0.
    co_await waitRealSeconds(seconds);
    setShown(false);
}

}  // namespace gloom
