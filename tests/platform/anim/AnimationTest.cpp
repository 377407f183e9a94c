// Clips played forwards and backwards, wrap modes, events, staged time and speed, and the scaled or
// real clock a clip runs on, and cosmetic clips that wait while nothing is drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Time.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

// Ten of these steps make one second, the length of most clips here, so after n steps a 0 to 10
// slide stands near x = n.
constexpr float kDt = 0.1f;

// An object "Panel" whose clip "Move" slides x from 0 to 10 in one second.
struct AnimFixture : ::testing::Test {
    // The scene inside the harness holds the object and its component; the two pointers below stay
    // null until build() has run, so each test calls it first.
    test::SceneHarness h;
    SceneObject* panel = nullptr;
    Animation* anim = nullptr;
    std::vector<std::string> fired;

    // The three events sit at the start, the middle and the very end, so the order of names in
    // fired shows both the direction of play and whether the events on the two edges are reached.
    void build(WrapMode mode = WrapMode::Once) {
        h.load([&](Scene& s) {
            panel = &s.createObject("Panel");
            anim = &panel->addComponent<Animation>();
            AnimationClip clip("Move", 1.0f, mode);
            // The empty path addresses the object that carries the Animation, not a child of it.
            clip.add(AnimationTrack::positionX("", AnimationCurve::linear(0, 0, 1, 10)));
            clip.addEvent(0.0f, [this] { fired.push_back("start"); });
            clip.addEvent(0.5f, [this] { fired.push_back("middle"); });
            clip.addEvent(1.0f, [this] { fired.push_back("end"); });
            anim->addClip(std::move(clip));
        });
    }
    float x() const { return panel->transform().localPosition().x; }
};

TEST_F(AnimFixture, PlaysForwardsToTheEndAndStopsOnTheFinalPose) {
    build();
    ASSERT_TRUE(anim->play("Move"));
    EXPECT_FLOAT_EQ(x(), 0);  // posed at once
    h.step(kDt, 5);
    EXPECT_NEAR(x(), 5, 1e-4);
    EXPECT_TRUE(anim->isPlaying("Move"));
    // Eleven steps in all reach 1.1 s. The spare step keeps the test from depending on whether ten
    // additions of 0.1f land exactly on 1.
    h.step(kDt, 6);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "middle", "end"}));
}

TEST_F(AnimFixture, ClosesByPlayingBackwardsFromTheEnd) {
    build();
    // The second argument is the start time and the third the speed. A negative start time stands
    // for the end of the clip, hence x = 10 before any step; three steps back then give 0.7 s and
    // x = 7.
    anim->play("Move", -1, -1);
    EXPECT_FLOAT_EQ(x(), 10);
    h.step(kDt, 3);
    EXPECT_NEAR(x(), 7, 1e-4);
    h.step(kDt, 8);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(fired, (std::vector<std::string>{"end", "middle", "start"}));
}

TEST_F(AnimFixture, StagedTimeAndSpeedApplyToTheNextPlayOnly) {
    build();
    // Neither call moves anything yet: the values wait for the next play(). Starting at 1 s with
    // speed -1, two steps lead to 0.8 s and x = 8.
    anim->setTime("Move", 1);
    anim->setSpeed("Move", -1);
    anim->play();  // the default clip
    h.step(kDt, 2);
    EXPECT_NEAR(x(), 8, 1e-4);
    h.step(kDt, 10);
    EXPECT_FALSE(anim->isPlaying());
    // The staged values were used up by the play before. Had they stayed, two steps would give 8
    // again instead of 2.
    anim->play();  // opens forwards again
    h.step(kDt, 2);
    EXPECT_NEAR(x(), 2, 1e-4);
}

TEST_F(AnimFixture, PlayingAgainRestartsAndSpeedScalesTime) {
    build();
    anim->play("Move");
    h.step(kDt, 5);
    // Playing a clip that is already running rewinds it and poses it at once, so x drops from 5 to
    // 0 without a step.
    anim->play("Move");
    EXPECT_FLOAT_EQ(x(), 0);
    // Starts at 0.2 s and runs at double speed: 0.2 + 2 * 0.1 * 2 = 0.6 s, so x is 6.
    anim->play("Move", 0.2f, 2.0f);
    h.step(kDt, 2);
    EXPECT_NEAR(x(), 6, 1e-4);
    EXPECT_NEAR(anim->time(), 0.6f, 1e-5);
    anim->stop();
    h.step(kDt, 3);
    EXPECT_NEAR(x(), 6, 1e-4);  // stop leaves the pose
    // An unknown name is reported by the return value, and its length reads as 0; neither is an
    // error that throws.
    EXPECT_FALSE(anim->play("Missing"));
    EXPECT_FLOAT_EQ(anim->clipLength("Move"), 1);
    EXPECT_FLOAT_EQ(anim->clipLength("Missing"), 0);
}

// One row of the table: after this many steps of kDt, where the object stands and whether the clip
// still counts as playing.
struct WrapCase {
    WrapMode mode;
    int frames;
    float x;
    bool playing;
};

TEST(AnimationWrap, WrapModesPlaceTheTime) {
    // At 1.5 s Once has stopped on 10, Loop is at 0.5 s of its second lap, and ClampForever holds
    // 10 yet still plays. PingPong is on its way back: 1.2 s folds to 0.8 s, 1.5 s to 0.5 s.
    const WrapCase cases[] = {
        {WrapMode::Once, 15, 10, false},   {WrapMode::Loop, 15, 5, true},          {WrapMode::PingPong, 12, 8, true},
        {WrapMode::PingPong, 15, 5, true}, {WrapMode::ClampForever, 15, 10, true},
    };
    for (const WrapCase& c : cases) {
        // A fresh scene for each row keeps one mode's time and pose out of the next.
        test::SceneHarness h;
        Animation* anim = nullptr;
        SceneObject* o = nullptr;
        h.load([&](Scene& s) {
            o = &s.createObject("O");
            anim = &o->addComponent<Animation>();
            AnimationClip clip("Move", 1.0f, c.mode);
            clip.add(AnimationTrack::positionX("", AnimationCurve::linear(0, 0, 1, 10)));
            anim->addClip(std::move(clip));
        });
        anim->play("Move");
        h.step(kDt, c.frames);
        EXPECT_NEAR(o->transform().localPosition().x, c.x, 1e-3) << static_cast<int>(c.mode) << " " << c.frames;
        EXPECT_EQ(anim->isPlaying(), c.playing) << static_cast<int>(c.mode);
    }
}

TEST(AnimationEvents, LoopingClipFiresItsEventOncePerLap) {
    test::SceneHarness h;
    Animation* anim = nullptr;
    int laps = 0;
    h.load([&](Scene& s) {
        anim = &s.createObject("O").addComponent<Animation>();
        AnimationClip clip("Spin", 0.5f, WrapMode::Loop);
        clip.addEvent(0.25f, [&] { ++laps; });
        anim->addClip(std::move(clip));
    });
    anim->play("Spin");
    h.step(0.05f, 40);  // two seconds: four laps
    EXPECT_EQ(laps, 4);
    // A long frame crossing several laps fires each one (real time: scaled frames are capped).
    anim->unscaledTime = true;
    // One real second covers two laps of half a second, so a single step takes the count from 4 to
    // 6.
    h.step(1.0f, 1);
    EXPECT_EQ(laps, 6);
}

TEST(AnimationEvents, EventThatPlaysAnotherClipStopsTheRestOfTheFrame) {
    test::SceneHarness h;
    Animation* anim = nullptr;
    std::vector<std::string> fired;
    h.load([&](Scene& s) {
        anim = &s.createObject("O").addComponent<Animation>();
        AnimationClip first("First", 1.0f);
        first.addEvent(0.1f, [&] {
            fired.push_back("first");
            anim->play("Second");
        });
        first.addEvent(0.2f, [&] { fired.push_back("never"); });
        anim->addClip(std::move(first));
        AnimationClip second("Second", 1.0f);
        anim->addClip(std::move(second));
    });
    anim->play("First");
    // This one frame passes both 0.1 s and 0.2 s. The handler at 0.1 s switches clips in the
    // middle of the event walk, which must then drop the remaining events of the old clip.
    h.step(0.5f, 1);
    EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(anim->isPlaying("Second"));
}

TEST(AnimationClock, UnscaledClipRunsWhileTheGameIsPaused) {
    test::SceneHarness h;
    SceneObject *paused = nullptr, *world = nullptr;
    h.load([&](Scene& s) {
        for (SceneObject** slot : {&paused, &world}) {
            *slot = &s.createObject(slot == &paused ? "Pause" : "World");
            auto& a = (*slot)->addComponent<Animation>();
            AnimationClip clip("PauseIn", 1.0f);
            clip.add(AnimationTrack::scale("", AnimationCurve::linear(0, 0, 1, 1)));
            a.addClip(std::move(clip));
            // The two objects differ only in this flag, so any difference in their scale comes
            // from the clock they follow.
            a.unscaledTime = slot == &paused;
        }
    });
    h.engine().time().setTimeScale(0);
    paused->getComponent<Animation>()->play("PauseIn");
    world->getComponent<Animation>()->play("PauseIn");
    h.step(kDt, 5);
    EXPECT_NEAR(paused->transform().localScale().x, 0.5f, 1e-4);
    // The scale is 0 because play() applied the first pose; with scaled time stopped the clip then
    // stays there, still counted as playing.
    EXPECT_FLOAT_EQ(world->transform().localScale().x, 0);
    EXPECT_TRUE(world->getComponent<Animation>()->isPlaying());
}

TEST(AnimationClock, CosmeticClipsWaitWhileNothingIsDrawn) {
    test::SceneHarness h;
    SceneObject *pulse = nullptr, *door = nullptr;
    h.load([&](Scene& s) {
        for (SceneObject** slot : {&pulse, &door}) {
            *slot = &s.createObject(slot == &pulse ? "Pulse" : "Door");
            auto& a = (*slot)->addComponent<Animation>();
            AnimationClip clip("Open", 1.0f);
            clip.add(AnimationTrack::positionX("", AnimationCurve::linear(0, 0, 1, 10)));
            a.addClip(std::move(clip));
            // Both clips start together; only the pulse may wait.
            a.cosmetic = slot == &pulse;
            a.play("Open");
        }
    });
    h.engine().setDrawsNothing(true);
    h.step(kDt, 3);
    EXPECT_FLOAT_EQ(pulse->transform().localPosition().x, 0);
    EXPECT_NEAR(door->transform().localPosition().x, 3, 1e-4);
    // The pulse goes on from where it waited and does not catch up: two steps bring it to 2, while
    // the door, which never paused, has five steps behind it.
    h.engine().setDrawsNothing(false);
    h.step(kDt, 2);
    EXPECT_NEAR(pulse->transform().localPosition().x, 2, 1e-4);
    EXPECT_NEAR(door->transform().localPosition().x, 5, 1e-4);
}

TEST(AnimationTracks, AnimatesDescendantsByPathAndTheirActiveFlag) {
    test::SceneHarness h;
    SceneObject *root = nullptr, *title = nullptr, *badge = nullptr;
    h.load([&](Scene& s) {
        root = &s.createObject("Dialog");
        SceneObject& panel = root->createChild("Panel");
        title = &panel.createChild("Title");
        badge = &root->createChild("Badge");
        auto& a = root->addComponent<Animation>();
        AnimationClip clip("DialogTransition", 1.0f);
        clip.add(AnimationTrack::rotationZ("Panel/Title", AnimationCurve::linear(0, 0, 1, 90)));
        clip.add(AnimationTrack::active("Badge", AnimationCurve::stepPoints({{0, 0}, {0.5f, 1}})));
        // No object answers to this path. The track is there to show that an unresolved path does
        // not keep the other tracks from working.
        clip.add(AnimationTrack::positionY("Panel/Missing", AnimationCurve::constant(3)));
        a.addClip(std::move(clip));
    });
    auto* a = root->getComponent<Animation>();
    a->play("DialogTransition");
    // The step curve is 0 at time 0, so the badge is switched off by play() itself, before any
    // step.
    EXPECT_FALSE(badge->activeSelf());
    // At 0.6 s the rotation is 0.6 * 90 = 54 degrees, and the badge is past its switch at 0.5 s.
    h.step(kDt, 6);
    EXPECT_NEAR(title->transform().localEulerAngles().z, 54, 1e-3);
    EXPECT_TRUE(badge->activeSelf());
}

TEST(AnimationPlayback, PlayAutomaticallyStartsTheDefaultClipOnEnable) {
    test::SceneHarness h;
    SceneObject* o = nullptr;
    h.load([&](Scene& s) {
        o = &s.createObject("Glitch");
        auto& a = o->addComponent<Animation>();
        a.addClip(AnimationClip("dance", 1.0f));
        a.addClip(AnimationClip("dance2", 1.0f));
        // The default is the second clip, so a component that simply took the first one added
        // would fail the test.
        a.setDefaultClip("dance2");
        a.playAutomatically = true;
    });
    auto* a = o->getComponent<Animation>();
    EXPECT_TRUE(a->isPlaying("dance2"));
    EXPECT_EQ(a->clipCount(), 2);
    EXPECT_EQ(a->clipName(0), "dance");
    // An index past the last clip gives an empty name.
    EXPECT_EQ(a->clipName(5), "");
}

TEST(AnimationCurveTest, EvaluatesLinearSmoothAndStepKeys) {
    AnimationCurve lin = AnimationCurve::linearPoints({{0, 0}, {1, 10}, {2, 0}});
    // Outside the keys the curve keeps the value of the nearest one; it does not extend the slope,
    // which would give -10 here.
    EXPECT_FLOAT_EQ(lin.evaluate(-1), 0);
    EXPECT_FLOAT_EQ(lin.evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(lin.evaluate(1.5f), 5);
    EXPECT_FLOAT_EQ(lin.evaluate(3), 0);
    AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.evaluate(0.5f), 0.5f);
    // The eased curve meets the straight line at the middle but starts more slowly, so early on it
    // lies below it.
    EXPECT_LT(ease.evaluate(0.1f), 0.1f);
    AnimationCurve step = AnimationCurve::stepPoints({{0, 1}, {1, 2}});
    // A step key holds its value right up to the next key and changes exactly on that key's time.
    EXPECT_FLOAT_EQ(step.evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.evaluate(1), 2);
}

}  // namespace
}  // namespace gloom
