/*
 * Starts a background load held back from activation, then raises a percentage each frame until it
 * reaches 100 and releases the new scene.
 */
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
    // Without a profile the tutorial is chosen, as on a first run.
    const bool tutorialDone = profile && profile->getInt("Tut", 0) != 0;
    return tutorialDone ? "gameE0" : "tutorial";
}

void LoadingManager::start() {
    Engine& engine = scene().engine();
    load_ = engine.scenes().loadAsync(nextScene(engine.tryService<ProfileStore>()), false);
}

void LoadingManager::update() {
    // Progress 0.45 of the ready mark 0.9 gives 50; anything past the mark is capped at 100.
    const float loaded = load_ ? std::min(100.0f, load_->progress / kReadyProgress * 100.0f) : 0.0f;
    const float fastest = _percent + 100.0f / kFastestFill * scene().time().unscaledDeltaTime();
    // The figure takes the slower of load and fill rate, and the outer max keeps it from falling
    // back.
    _percent = std::max(_percent, std::min(loaded, fastest));
    if (_percent > 99.999f && loaded >= 100) _percent = 100;  // the sums of frame times fall a hair short
    const std::string shown = std::to_string(static_cast<int>(_percent)) + "%";
    const std::size_t count = std::min<std::size_t>(_texts.size(), 3);
    for (std::size_t i = 0; i < count; ++i) {
        if (_texts[i]) _texts[i]->text = shown;
    }
    if (load_ && _percent >= 100) load_->allowSceneActivation = true;
}

}  // namespace gloom
