// Watching a replay: at any speed, paused, sought back and forth, it goes through the recorded run's
// frames and nothing else and ends where the run ended; the end holds; sounds are heard at normal speed
// only; a replay started again paints no art twice; a replay that cannot be played here is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "RecordedRun.h"
#include "app/ReplayViewer.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace gloom {
namespace {

// Records one run for the whole suite and holds every viewer against it: after n frames the
// viewer's engine must be in the state the recording had after n frames. Each test opens its own
// viewer on that run's replay, moves it with advance, seekFrame or seekTime, and compares shown()
// with recordedAfter(). Frame 0 is the start state, before anything has played. The tests share
// run_ and must leave it unchanged, while each gets a new audio_ of its own.
class ReplayViewerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { run_ = new test::RecordedRun(test::recordRun(1500, 7)); }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A refused
    // replay therefore comes back as null, and callers check the viewer before they use it.
    std::unique_ptr<ReplayViewer> open(const Replay& replay) {
        std::string error;
        auto viewer = ReplayViewer::open(replay, test::headlessOptions(), audio_, error);
        EXPECT_TRUE(viewer) << error;
        return viewer;
    }
    // The recorded run's state after as many frames.
    static const std::string& recordedAfter(std::size_t frames) {
        // frames[0] is the state after the first frame, so the state after n frames is at n - 1.
        // Zero has no such entry and takes the start state; n must not exceed the run's frame
        // count.
        return frames == 0 ? run_->start : run_->frames[frames - 1];
    }
    static std::string shown(ReplayViewer& viewer) { return test::frameState(viewer.runtime().engine()); }
    // A window at 60 frames a second.
    static void watch(ReplayViewer& viewer, double seconds) {
        // Adding 0.5 rounds to the nearest whole step, so a product just under a whole number
        // loses no frame: 3 seconds give 180.5, cut to 180 advances.
        for (int k = 0; k < static_cast<int>(seconds * 60 + 0.5); ++k) viewer.advance(1.0 / 60);
    }

    static test::RecordedRun* run_;
    RecordingAudio audio_;
};

test::RecordedRun* ReplayViewerTest::run_ = nullptr;

TEST_F(ReplayViewerTest, AtEverySpeedAndPausedItPlaysEachRecordedFrameOnceAndEndsWhereTheRunEnded) {
    auto viewer = open(run_->replay);
    ASSERT_TRUE(viewer);
    ASSERT_EQ(viewer->frameCount(), run_->frames.size());
    EXPECT_EQ(shown(*viewer), run_->start);
    // The first frame played is number 1, as 0 is the start state. Differing frames are counted
    // and checked once at the end, so that one early difference does not print a failure for every
    // frame after it.
    std::size_t next = 1, differing = 0;
    viewer->setFrameObserver([&](std::size_t frame, Engine& engine) {
        EXPECT_EQ(frame, next) << "in order, none skipped or played twice";
        if (test::frameState(engine) != recordedAfter(frame)) ++differing;
        next = frame + 1;
    });
    const double slack = 1.0 / 20;  // the longest recorded frame

    watch(*viewer, 3);
    EXPECT_NEAR(viewer->time(), 3, slack) << "at 1x, the time given";
    viewer->setSpeed(2);
    watch(*viewer, 2);
    // 3 seconds at 1x and 2 seconds at 2x make 3 + 2 * 2 = 7 seconds of the replay.
    EXPECT_NEAR(viewer->time(), 7, 2 * slack) << "at 2x, twice that";
    viewer->setPaused(true);
    const std::size_t pausedAt = viewer->frame();
    watch(*viewer, 1);
    EXPECT_EQ(viewer->frame(), pausedAt);
    viewer->setPaused(false);
    const double before = viewer->time();
    // The speed is still 2, so a stall of 5 seconds taken in full would move the replay by 10. The
    // cap applies to the window's seconds before the speed multiplies them, hence the limit of
    // twice the constant.
    viewer->advance(5);  // a window that stalled
    EXPECT_LE(viewer->time() - before, 2 * ReplayViewer::kMostSecondsPerAdvance + 1e-6) << "no rush to catch up";
    viewer->setSpeed(4);
    // A speed that is not offered leaves the one before it in force, here 4.
    viewer->setSpeed(3);  // not one of the speeds
    EXPECT_EQ(viewer->speed(), 4);
    // The limit of 3600 advances is a minute of window time, up to 240 seconds of replay at 4x. It
    // keeps the test from hanging if the end is never reached; the check below then fails.
    for (int k = 0; k < 60 * 60 && !viewer->ended(); ++k) viewer->advance(1.0 / 60);

    ASSERT_TRUE(viewer->ended());
    // The last frame N leaves next at N + 1. With the order checked in the observer, this shows
    // that playing did not stop short.
    EXPECT_EQ(next, run_->frames.size() + 1);
    EXPECT_EQ(differing, 0u) << "every frame's height, counters and clocks as recorded";
    EXPECT_EQ(test::reportWithoutLog(viewer->runtime().engine(), static_cast<long long>(viewer->frame())),
              run_->report);
    EXPECT_DOUBLE_EQ(viewer->time(), viewer->duration());
}

TEST_F(ReplayViewerTest, SeekingBackAndForwardReachesTheStateOfPlayingStraightThere) {
    const std::size_t all = run_->frames.size();
    struct Case {
        const char* what;
        std::vector<std::size_t> seeks;
        // How many of the seeks go to a frame before the current one. From frame 0, {1200, 600,
        // 50} goes forward once and then back twice, so 2; {500, 500} stays where it is the second
        // time, so 0.
        int startsAgain;
    };
    const Case cases[] = {
        {"forward", {400}, 0},
        {"forward in steps", {100, 250, 900}, 0},
        {"back", {900, 300}, 1},
        {"to the end and back to the start", {all, 0}, 1},
        {"back twice", {1200, 600, 50}, 2},
        {"where it is", {500, 500}, 0},
        {"past the end", {all + 50}, 0},
    };
    for (const Case& c : cases) {
        auto viewer = open(run_->replay);
        ASSERT_TRUE(viewer);
        for (std::size_t target : c.seeks) {
            viewer->seekFrame(target);
            // A target beyond the run stops at its last frame: all + 50 reaches all.
            const std::size_t reached = std::min(target, all);
            ASSERT_EQ(viewer->frame(), reached) << c.what;
            EXPECT_EQ(shown(*viewer), recordedAfter(reached)) << c.what << ", at " << reached;
            EXPECT_FALSE(viewer->picture().items.empty()) << c.what << ": the frame reached is drawn";
        }
        // starts() counts the opening too, so a viewer that only went forward reports 1.
        EXPECT_EQ(viewer->starts(), 1 + c.startsAgain) << c.what << ": only going back starts it again";
    }
}

TEST_F(ReplayViewerTest, SeekingByTimeFindsTheFramePlayingThen) {
    auto viewer = open(run_->replay);
    ASSERT_TRUE(viewer);
    const std::size_t all = viewer->frameCount();
    // The first frame, an early one, the middle and the last, so that both ends of the search are
    // tried.
    for (std::size_t frame : {std::size_t{1}, std::size_t{10}, all / 2, all}) {
        viewer->seekTime(viewer->timeAt(frame));
        EXPECT_EQ(viewer->frame(), frame);
        // timeAt(frame) is the moment that frame ends. A tenth of a millisecond earlier it is
        // still playing, so the one before it is shown; for frame 1 that is the start state, 0.
        viewer->seekTime(viewer->timeAt(frame) - 1e-4);
        EXPECT_EQ(viewer->frame(), frame - 1) << "the frame that has not ended yet is not shown";
    }
    // Times outside the run are held to its ends: before the start gives frame 0, far past the end
    // gives the last frame.
    viewer->seekTime(-3);
    EXPECT_EQ(viewer->frame(), 0u);
    viewer->seekTime(1e9);
    EXPECT_EQ(viewer->frame(), all);
}

TEST_F(ReplayViewerTest, TheEndHoldsOnTheLastFrameUntilItIsPlayedAgain) {
    auto viewer = open(run_->replay);
    ASSERT_TRUE(viewer);
    viewer->seekFrame(viewer->frameCount());
    ASSERT_TRUE(viewer->ended());
    watch(*viewer, 1);
    EXPECT_EQ(viewer->frame(), viewer->frameCount());
    EXPECT_EQ(shown(*viewer), run_->frames.back());

    // Paused first, so that the check below shows playAgain() lifting the pause as well as going
    // back to the start.
    viewer->setPaused(true);
    viewer->playAgain();
    EXPECT_EQ(viewer->frame(), 0u);
    EXPECT_FALSE(viewer->paused());
    EXPECT_EQ(shown(*viewer), run_->start);
    watch(*viewer, 1);
    EXPECT_GT(viewer->frame(), 0u);
    EXPECT_EQ(shown(*viewer), recordedAfter(viewer->frame()));
}

TEST_F(ReplayViewerTest, ItsSoundsAreHeardAtNormalSpeedOnly) {
    auto viewer = open(run_->replay);
    ASSERT_TRUE(viewer);
    auto heard = [&] { return audio_.played().size(); };
    watch(*viewer, 8);
    const std::size_t atNormalSpeed = heard();
    EXPECT_GT(atNormalSpeed, 0u) << "the run's first seconds make some sound";
    EXPECT_FALSE(viewer->soundMuted());

    viewer->setSpeed(2);
    watch(*viewer, 3);
    // Back to 1x before pausing, so that the silence which follows comes from the pause and the
    // seek and not from the speed.
    viewer->setSpeed(1);
    viewer->setPaused(true);
    watch(*viewer, 1);
    viewer->seekFrame(viewer->frame() + 300);
    EXPECT_EQ(heard(), atNormalSpeed) << "faster, paused or seeking: silent";
    EXPECT_TRUE(viewer->soundMuted());

    viewer->setPaused(false);
    watch(*viewer, 8);
    EXPECT_GT(heard(), atNormalSpeed);
}

// Ids are read from 1, so element i stands for texture i + 1; the failure message below adds the 1
// back.
std::vector<bool> paintedTextures(const TextureStore& textures) {
    std::vector<bool> painted;
    for (TextureId id = 1; id < textures.size(); ++id) painted.push_back(textures.painted(id));
    return painted;
}

TEST_F(ReplayViewerTest, AReplayStartedAgainPaintsNothingTwice) {
    auto viewer = open(run_->replay);
    ASSERT_TRUE(viewer);
    viewer->seekFrame(run_->frames.size());
    OffscreenRenderer offscreen;
    offscreen.render(viewer->picture(), viewer->textures());
    const std::vector<bool> before = paintedTextures(viewer->textures());
    // With nothing painted, the comparison after the new start would hold without proving
    // anything.
    ASSERT_GT(std::count(before.begin(), before.end(), true), 0);

    // Both starts install the same art in the same order, so a texture has the same id in each.
    viewer->seekFrame(100);
    // Going from the last frame to 100 is a step back, so the replay has started a second time.
    // Nothing is rendered after that, so a texture that counts as painted now must have kept its
    // art from the first start.
    ASSERT_EQ(viewer->starts(), 2);
    const std::vector<bool> after = paintedTextures(viewer->textures());
    // The new start has only come to frame 100 and may hold fewer textures. It must not hold more,
    // or before[id] would be read past its end.
    ASSERT_LE(after.size(), before.size());
    for (std::size_t id = 0; id < after.size(); ++id)
        EXPECT_EQ(after[id], before[id]) << "texture " << id + 1 << ": painted before, taken at the new start";
}

TEST_F(ReplayViewerTest, AReplayThisGameCannotPlayIsRefusedWithTheReason) {
    struct Case {
        const char* what;
        void (*change)(Replay&);
        const char* reason;
    };
    const Case cases[] = {
        {"another version", [](Replay& r) { r.start.gameVersion = "0.0.1-other"; }, "recorded by Gloomhop 0.0.1-other"},
        {"an unknown scene", [](Replay& r) { r.start.scene = "nowhere"; }, "'nowhere'"},
    };
    for (const Case& c : cases) {
        // The change is made to a copy, as the other tests play the shared run.
        Replay replay = run_->replay;
        c.change(replay);
        std::string error;
        EXPECT_EQ(ReplayViewer::open(replay, test::headlessOptions(), audio_, error), nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace gloom
