#pragma once
// The loading screen "loading" (opened by the home's play button): the blob over a dark card, and the
// progress of the background load of the run, or of the first tutorial while it has not been
// finished, in large letters (with its shadow) and on the progress pill.

#include "frontend/LoadingManager.h"

namespace gloom {

class Scene;

inline constexpr const char* kLoadingSceneName = LoadingManager::kScene;

void buildLoadingScene(Scene& scene);

}  // namespace gloom
