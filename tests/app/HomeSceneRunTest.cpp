/*
 * Starts the game at its startup scene and lets it run on into the home scene, then checks the
 * scene reached, the profile value and time scale left behind, and a log with nothing above Info.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "runtime/GameRuntime.h"
#include "app/HeadlessOptions.h"
#include "content/scenes/HomeScene.h"
#include "content/scenes/StartupScene.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace gloom {
namespace {

// Adds only the scenes the engine doesn't have yet, so it works whether or not the runtime
// registered them itself.
void registerHome(Engine& engine) {
    if (!engine.scenes().hasScene("scene 1")) engine.scenes().registerScene("scene 1", buildHomeScene);
    if (!engine.scenes().hasScene(kStartupSceneName))
        engine.scenes().registerScene(kStartupSceneName, buildStartupScene);
}

TEST(HomeSceneRun, StartupHandsOverToTheHomeWhichRunsWithoutAWarning) {
    RecordingAudio audio;
    GameRuntime runtime(test::headlessOptions(), audio);
    registerHome(runtime.engine());
    runtime.profile().setInt("FirstTime", 1);
    std::string error;
    ASSERT_TRUE(runtime.loadFirstScene(kStartupSceneName, error)) << error;
    Engine& engine = runtime.engine();
    // Four seconds of frames, enough for the startup scene to hand over.
    for (int i = 0; i < 240; ++i) engine.frame(1.0f / 60);
    EXPECT_EQ(engine.scenes().currentName(), "scene 1");
    // The default of -1 tells a missing value from a stored 0.
    EXPECT_EQ(runtime.profile().getInt("Splash", -1), 0);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.3f);
    for (const auto& line : engine.log().lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

}  // namespace
}  // namespace gloom
