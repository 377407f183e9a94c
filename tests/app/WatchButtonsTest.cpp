// The buttons that watch a kept replay: "Best run" on the home screen only while a best run's replay is
// kept, "Watch" on the result panel of every run, each asking for its replay in the player's language.

#include <gtest/gtest.h>

#include "RecordedRun.h"
#include "app/GameWatchRequest.h"
#include "frontend/LanguageManager.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/Text.h"

namespace gloom {
namespace {

// Brings a game to a screen that offers a replay, presses the button there and takes the replay
// that was asked for out of the GameWatchRequest. Each test provides that request to the engine
// before the first scene loads. The replay taken is then checked against the run it should show:
// the one kept as best, or the one just played.
RunOptions pastTheFirstLaunch(const std::string& language = "en") {
    RunOptions options = test::headlessOptions();
    options.profileSettings.push_back({"FirstTime", ProfileSetting::Kind::Int, "1"});
    options.settingOverrides.push_back({"language", language});
    return options;
}

std::string captionOf(SceneObject& button) {
    const Text* text = button.findChild("text")->getComponent<Text>();
    return text ? text->text : "";
}

TEST(WatchButtons, TheHomeOffersTheBestRunOnlyWhileOneIsKept) {
    RecordingAudio audio;
    GameRuntime runtime(pastTheFirstLaunch("de"), audio);
    GameWatchRequest request(runtime);
    runtime.engine().provide<WatchRequest>(request);
    std::string error;
    ASSERT_TRUE(runtime.loadFirstScene("scene 1", error)) << error;
    runtime.frame(1.0f / 60);
    // Inactive objects are searched too, so the button must not exist at all; a hidden one would
    // fail.
    EXPECT_EQ(runtime.engine().scene()->findIncludingInactive("bestRunButton"), nullptr) << "nothing kept yet";

    const test::RecordedRun run = test::recordRun(120, 5);
    runtime.replays().keep(run.replay, ReplayLibrary::heightOf(run.replay));
    // The home is loaded afresh after the run is kept, and the button is looked for in the new
    // scene.
    runtime.engine().scenes().loadNow("scene 1");
    runtime.frame(1.0f / 60);
    SceneObject* best = runtime.engine().scene()->find("bestRunButton");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(captionOf(*best), "Rekordlauf");

    ASSERT_TRUE(pressButton(*best));
    const std::optional<Replay> asked = request.take();
    ASSERT_TRUE(asked);
    EXPECT_EQ(*asked, run.replay);
}

TEST(WatchButtons, TheResultPanelOffersToWatchTheRunJustPlayed) {
    RecordingAudio audio;
    GameRuntime runtime(pastTheFirstLaunch(), audio);
    GameWatchRequest request(runtime);
    runtime.engine().provide<WatchRequest>(request);
    std::string error;
    ASSERT_TRUE(runtime.loadFirstScene("gameE0", error)) << error;
    startAutoplay(*runtime.engine().scene());
    SceneObject* watch = nullptr;
    int frames = 0;
    // Gives the run at most ten minutes of game time, 36000 frames, to end. The count goes up
    // after the frame that brings the button as well: if the 500th call shows it, frames is 500,
    // which is the length the replay must have.
    for (; frames < 60 * 600 && !watch; ++frames) {
        runtime.frame(1.0f / 60);
        watch = runtime.engine().scene()->find("watchButton");
    }
    ASSERT_NE(watch, nullptr) << "the run ends and its result shows";
    EXPECT_NE(runtime.engine().scene()->find("gameOverGroup"), nullptr);
    EXPECT_EQ(captionOf(*watch), "Watch");

    ASSERT_TRUE(pressButton(*watch));
    const std::optional<Replay> asked = request.take();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->frames.size(), static_cast<std::size_t>(frames)) << "the whole run, up to its result";
}

}  // namespace
}  // namespace gloom
