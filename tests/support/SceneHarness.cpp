/*
 * Builds test scenes under a name, loads them at once and drives the engine by hand, frame by
 * frame.
 */
#include "support/SceneHarness.h"

namespace gloom::test {

SceneHarness::SceneHarness(std::uint64_t seed) : random_(seed), engine_(log_, random_) {}

Scene& SceneHarness::load(std::function<void(Scene&)> build, const std::string& name) {
    // The builder is captured by value because the registered scene outlives this call.
    engine_.scenes().registerScene(name, [build](Scene& s) {
        if (build) build(s);
    });
    engine_.scenes().loadNow(name);
    return *engine_.scene();
}

void SceneHarness::step(float realDelta, int frames) {
    for (int i = 0; i < frames; ++i) engine_.frame(realDelta);
}

void SceneHarness::stepSeconds(float realSeconds, float realDelta) {
    // Rounds to the nearest frame count, so 1.5 s at 0.05 s gives 30 even if the division lands
    // just below.
    int frames = static_cast<int>(realSeconds / realDelta + 0.5f);
    step(realDelta, frames);
}

void SceneHarness::tap(float x, float y, int finger) {
    engine_.input().pressFinger(finger, {x, y});
    engine_.input().releaseFinger(finger, {x, y});
}

}  // namespace gloom::test
