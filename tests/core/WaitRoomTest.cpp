/*
 * Checks the waits of WaitRoom, which run as routines on a component and report through a callback
 * at the end, on each frame, or both. waitForSeconds counts real time and waitForSecondsNotReal
 * counts scaled time. Frames are stepped by hand at 0.02 s, so the number of callbacks and the
 * times they report can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/WaitRoom.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

// Routines are started on a component, so an empty one is enough to own the waits.
struct Owner : Component {};

struct WaitRoomFixture : ::testing::Test {
    test::SceneHarness h;
    Owner* owner = nullptr;
    void SetUp() override {
        h.load([this](Scene& s) { owner = &s.createObject("Owner").addComponent<Owner>(); });
        h.step(0.02f);
    }
};

TEST_F(WaitRoomFixture, RealWaitFinishesUnderPauseScaledWaitDoesNot) {
    h.engine().time().setTimeScale(0);
    int real = 0, scaled = 0;
    // Adding ok counts only end calls that report true. Two seconds are 100 frames of 0.02 s, so
    // the checks at 99 and 101 frames leave one frame either way for rounding.
    owner->startRoutine(WaitRoom::waitForSeconds(2, WaitRoom::OnDone{[&](bool ok) { real += ok; }}));
    owner->startRoutine(WaitRoom::waitForSecondsNotReal(2, WaitRoom::OnDone{[&](bool ok) { scaled += ok; }}));
    h.step(0.02f, 99);
    EXPECT_EQ(real, 0);
    h.step(0.02f, 2);
    EXPECT_EQ(real, 1);
    h.step(0.02f, 500);
    EXPECT_EQ(scaled, 0);
    h.engine().time().setTimeScale(1);
    h.step(0.02f, 101);
    EXPECT_EQ(scaled, 1);
}

TEST_F(WaitRoomFixture, PerFrameWaitCountsFromTheStartingCallAndRepeatsTheLastValue) {
    struct Call {
        float elapsed;
        bool done;
    };
    for (bool real : {true, false}) {
        std::vector<Call> calls;
        auto record = WaitRoom::OnTickDone{[&](float e, bool d) { calls.push_back({e, d}); }};
        // The starting call already counts the latest frame, so this step makes that frame 0.02 s
        // long.
        h.step(0.02f);
        owner->startRoutine(real ? WaitRoom::waitForSeconds(0.05f, record) : WaitRoom::waitForSecondsNotReal(0.05f, record));
        ASSERT_EQ(calls.size(), 1u);  // during the starting call, one frame already counted
        h.step(0.02f, 5);
        // For 0.05 s the calls report 0.02, 0.04 and 0.06, then 0.06 again with done set. The
        // fifth frame is there to show that nothing follows the end call.
        ASSERT_EQ(calls.size(), 4u);
        const float expected[] = {0.02f, 0.04f, 0.06f, 0.06f};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(calls[i].elapsed, expected[i], 1e-5) << i;
            EXPECT_EQ(calls[i].done, i == 3) << i;
        }
    }
}

TEST_F(WaitRoomFixture, ZeroDurationGivesOneEndCallbackDuringTheStart) {
    std::vector<float> ticks;
    owner->startRoutine(WaitRoom::waitForSeconds(0, WaitRoom::OnTick{[&](float e) { ticks.push_back(e); }}));
    EXPECT_EQ(ticks, (std::vector<float>{0.0f}));
    std::vector<std::pair<float, bool>> both;
    // A negative duration acts like zero: one call at once, reporting 0 rather than -1, with done
    // already set.
    owner->startRoutine(
        WaitRoom::waitForSecondsNotReal(-1, WaitRoom::OnTickDone{[&](float e, bool d) { both.emplace_back(e, d); }}));
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(both[0], std::make_pair(0.0f, true));
    h.step(0.02f, 3);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(WaitRoomFixture, ScaledPerFrameWaitKeepsReportingTheSameValueWhilePaused) {
    std::vector<float> ticks;
    owner->startRoutine(WaitRoom::waitForSecondsNotReal(1, WaitRoom::OnTick{[&](float e) { ticks.push_back(e); }}));
    h.engine().time().setTimeScale(0);
    h.step(0.02f, 3);
    // One call at the start and one for each of the three paused frames make four: a pause stops
    // the count, not the callbacks.
    ASSERT_GE(ticks.size(), 4u);
    EXPECT_EQ(ticks[ticks.size() - 1], ticks[ticks.size() - 2]);
}

TEST_F(WaitRoomFixture, StoppedWaitNeverCallsTheEnd) {
    int ends = 0, ticks = 0;
    RoutineHandle handle = owner->startRoutine(WaitRoom::waitForSeconds(
        0.1f, WaitRoom::OnTickDone{[&](float, bool done) { done ? ++ends : ++ticks; }}));
    // Two frames are 0.04 s, so the wait is stopped midway; the 20 frames after it go well past
    // 0.1 s.
    h.step(0.02f, 2);
    owner->stopRoutine(handle);
    h.step(0.02f, 20);
    EXPECT_EQ(ends, 0);
    EXPECT_GT(ticks, 0);
}

TEST_F(WaitRoomFixture, DestroyingTheOwnerEndsTheWait) {
    int ends = 0;
    owner->startRoutine(WaitRoom::waitForSeconds(0.1f, WaitRoom::OnDone{[&](bool) { ++ends; }}));
    owner->object().destroy();
    h.step(0.02f, 20);
    EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace gloom
