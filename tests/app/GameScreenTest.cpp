// The game's screen in the window: the window's drawing area from the start, kept while a run is
// recorded however the window is resized, the pointer handed on in the game's pixels; and a run played
// so, resized and tapped mid-run, is watched frame by frame as it was played.

#include <gtest/gtest.h>

#include <random>

#include "RecordedRun.h"
#include "app/GameScreen.h"
#include "app/ReplayViewer.h"

namespace gloom {
namespace {

TEST(GameScreen, TheGameKeepsItsScreenWhileARunIsRecordedAndFollowsTheWindowOtherwise) {
    Input game;
    GameScreen screen(game, 540, 960);
    EXPECT_EQ(game.screenWidth(), 540) << "set before any scene is built";
    EXPECT_EQ(game.screenHeight(), 960);

    screen.follow(720, 1280, true);
    EXPECT_EQ(screen.width(), 540);
    EXPECT_EQ(game.screenWidth(), 540) << "a recorded run keeps its screen";
    screen.follow(720, 1280, false);
    EXPECT_EQ(screen.width(), 720);
    EXPECT_EQ(game.screenHeight(), 1280) << "no run recorded: the window's area";
}

TEST(GameScreen, ThePointerReachesTheGameInItsOwnPixels) {
    Input game;
    GameScreen screen(game, 540, 960);
    screen.follow(1080, 1000, true);  // wider than the game: bars left and right
    struct Case {
        Vec2 area, game;
    };
    const Case cases[] = {
        {{540, 500}, {270, 480}},  // the middle
        {{258.75f, 0}, {0, 0}},    // the game's lower left corner
        {{821.25f, 1000}, {540, 960}},
        {{0, 500}, {0, 480}},  // on a bar: held to the game's edge
    };
    for (const Case& c : cases) {
        const Vec2 at = screen.toGame(c.area);
        EXPECT_NEAR(at.x, c.game.x, 0.01f) << c.area.x << "," << c.area.y;
        EXPECT_NEAR(at.y, c.game.y, 0.01f) << c.area.x << "," << c.area.y;
    }
    screen.windowInput().pressFinger(0, {540, 500});
    screen.windowInput().pressBack();
    screen.endFrame();
    game.update();
    ASSERT_EQ(game.touchCount(), 1);
    EXPECT_NEAR(game.touches()[0].position.x, 270, 0.01f);
    EXPECT_NEAR(game.touches()[0].position.y, 480, 0.01f);
    EXPECT_TRUE(game.backHeld());
}

TEST(GameScreen, ARunResizedAndTappedMidRunIsWatchedAsItWasPlayed) {
    RecordingAudio audio;
    RunOptions options = test::headlessOptions();  // its screen, 1080 x 1920, is not the window's
    options.seed = 5;
    options.profileSettings.push_back({"FirstTime", ProfileSetting::Kind::Int, "1"});
    GameRuntime runtime(options, audio);
    audio.setClock(&runtime.engine().time());
    GameScreen screen(runtime.engine().input(), 540, 960);
    std::string error;
    ASSERT_TRUE(runtime.loadFirstScene("gameE0", error)) << error;
    startAutoplay(*runtime.engine().scene());

    std::vector<std::string> played;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> durations(1.0f / 144, 1.0f / 24);
    int areaWidth = 540, areaHeight = 960;
    for (int k = 0; k < 1200; ++k) {
        if (k == 400) areaWidth = 720, areaHeight = 1280;  // the window resized
        if (k == 700) areaWidth = 1000, areaHeight = 1000;
        screen.follow(areaWidth, areaHeight, runtime.currentRecording() != nullptr);
        if (k % 50 == 25) screen.windowInput().pressFinger(0, {areaWidth * 0.3f, areaHeight * 0.2f});
        if (k % 50 == 26) screen.windowInput().releaseFinger(0, {areaWidth * 0.3f, areaHeight * 0.2f});
        runtime.frame(ReplayFile::quantize(durations(random)));
        screen.endFrame();
        played.push_back(test::frameState(runtime.engine()));
    }
    runtime.finishRecording();
    const std::optional<Replay> replay = runtime.replays().recent(0);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->start.screenWidth, 540) << "the window's screen, not the command line's";
    EXPECT_EQ(replay->start.screenHeight, 960);

    auto viewer = ReplayViewer::open(*replay, test::headlessOptions(), audio, error);
    ASSERT_TRUE(viewer) << error;
    std::size_t differing = 0, first = 0;
    viewer->setFrameObserver([&](std::size_t frame, Engine& engine) {
        if (test::frameState(engine) == played[frame - 1]) return;
        if (differing++ == 0) first = frame;
    });
    viewer->seekFrame(viewer->frameCount());
    EXPECT_EQ(viewer->frame(), played.size());
    EXPECT_EQ(differing, 0u) << "first at frame " << first;
}

}  // namespace
}  // namespace gloom
