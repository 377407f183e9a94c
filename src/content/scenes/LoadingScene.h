#pragma once
// The loading screen "loading": the blob over a dark card, the percentage in large letters (with its
// shadow) and on the progress pill, counting to 100 % before the run starts, or the first tutorial
// while it has not been finished.

namespace gloom {

class Scene;

inline constexpr const char* kLoadingSceneName = "loading";

void buildLoadingScene(Scene& scene);

}  // namespace gloom
