#pragma once
// The test harness: an engine with its own log and seeded random source, a scene to build into,
// and frame stepping with a chosen real duration.

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

namespace gloom::test {

class SceneHarness {
public:
    explicit SceneHarness(std::uint64_t seed = 1);

    Engine& engine() { return engine_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Scene& scene() { return *engine_.scene(); }

    // Registers and loads a scene built by `build` (an empty one by default).
    Scene& load(std::function<void(Scene&)> build = {}, const std::string& name = "test");
    void step(float realDelta = 1.0f / 60.0f, int frames = 1);
    void stepSeconds(float realSeconds, float realDelta = 1.0f / 60.0f);
    void tap(float x, float y, int finger = 0);  // a touch that begins next frame and ends the frame after

private:
    Log log_;
    Random random_;
    Engine engine_;
};

}  // namespace gloom::test
