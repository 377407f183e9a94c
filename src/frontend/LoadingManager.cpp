#include "frontend/LoadingManager.h"

#include <algorithm>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Text.h"

namespace gloom {

std::string LoadingManager::nextScene(const ProfileStore* profile) {
    const bool tutorialDone = profile && profile->getInt("Tut", 0) != 0;
    return tutorialDone ? "gameE0" : "tutorial";
}

void LoadingManager::start() {
    Engine& engine = scene().engine();
    load_ = engine.scenes().loadAsync(nextScene(engine.tryService<ProfileStore>()), false);
}

void LoadingManager::update() {
    const float progress = load_ ? load_->progress : 0;
    _percent = std::min(100.0f, progress / kReadyProgress * 100.0f);
    const std::string shown = std::to_string(static_cast<int>(_percent)) + "%";
    const std::size_t count = std::min<std::size_t>(_texts.size(), 3);
    for (std::size_t i = 0; i < count; ++i) {
        if (_texts[i]) _texts[i]->text = shown;
    }
    shownFor_ += scene().time().unscaledDeltaTime();
    if (load_ && progress >= kReadyProgress && shownFor_ >= kShortestShow) load_->allowSceneActivation = true;
}

}  // namespace gloom
