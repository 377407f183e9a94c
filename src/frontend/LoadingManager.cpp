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

void LoadingManager::update() {
    const std::string shown = std::to_string(static_cast<int>(_percent)) + "%";
    const std::size_t count = std::min<std::size_t>(_texts.size(), 3);
    for (std::size_t i = 0; i < count; ++i) {
        if (_texts[i]) _texts[i]->text = shown;
    }
    _percent += kPercentPerSecond * scene().time().deltaTime();
    if (_percent >= 100) {
        const bool tutorialDone = scene().engine().service<ProfileStore>().getInt("Tut", 0) != 0;
        scene().engine().scenes().load(tutorialDone ? "gameE0" : "tutorial");
    }
}

}  // namespace gloom
