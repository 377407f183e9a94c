#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiImage.h"
#include "presentation/EyeBlink.h"
#include "presentation/EyeManager.h"
#include "presentation/GlitchManager.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

constexpr float kFrame = 0.001f;  // fine frames: each wait overshoots by less than a frame

std::vector<SpriteRef> strip(int frames) {
    std::vector<SpriteRef> out;
    for (int k = 0; k < frames; ++k) {
        auto s = std::make_shared<Sprite>();
        s->name = std::to_string(k);
        out.push_back(s);
    }
    return out;
}

std::string shown(const SpriteRenderer& r) {
    return r.sprite ? r.sprite->name : "-";
}

// A face with two eyes; the blink component gets its arrays only when the test says so.
struct EyeFixture : ::testing::Test {
    test::SceneHarness harness{7};
    EyeBlink* blink = nullptr;
    SpriteRenderer* left = nullptr;
    SpriteRenderer* right = nullptr;

    void build(bool withRenderers, int frames) {
        harness.load([&](Scene& s) {
            SceneObject& face = s.createObject("face");
            left = &s.createObject("leftEye", &face).addComponent<SpriteRenderer>();
            right = &s.createObject("rightEye", &face).addComponent<SpriteRenderer>();
            blink = &face.addComponent<EyeBlink>();
            if (withRenderers) blink->renderers = {*left, *right};
            blink->sprites = strip(frames);
        });
    }

    // Runs one pattern to its end; returns what each eye showed (changes only) and the seconds it took.
    struct Trace {
        std::vector<std::string> left, right;
        float seconds = 0;
    };
    Trace run(int pattern) {
        Trace trace;
        float t0 = harness.scene().time().time();
        RoutineHandle h = blink->startRoutine(blink->pattern(pattern));
        auto record = [&] {
            if (trace.left.empty() || trace.left.back() != shown(*left)) trace.left.push_back(shown(*left));
            if (trace.right.empty() || trace.right.back() != shown(*right)) trace.right.push_back(shown(*right));
        };
        record();
        while (blink->isRoutineRunning(h)) {
            harness.step(kFrame);
            record();
        }
        trace.seconds = harness.scene().time().time() - t0;
        return trace;
    }
};

using Frames = std::vector<std::string>;

TEST_F(EyeFixture, PatternsShowTheirFramesForTheirTimes) {
    struct Case {
        int frames, pattern;
        Frames left, right;
        float seconds;
    };
    const Case cases[] = {
        {4, 1, {"1", "2", "3", "2", "1", "0"}, {"1", "2", "3", "2", "1", "0"}, 0.3f},
        {4, 2, {"1", "2", "1", "0"}, {"1", "2", "1", "0"}, 2.2f},
        // closes together, then opens the second eye and 2 s later the first
        {4, 3, {"1", "2", "1", "0"}, {"1", "2", "1", "0"}, 4.3f},
        // a strip of one frame: nothing shown, only the holds
        {1, 1, {"-"}, {"-"}, 0.0f},
        {1, 2, {"-"}, {"-"}, 2.0f},
        {1, 3, {"-"}, {"-"}, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frames " + std::to_string(c.frames) + " pattern " + std::to_string(c.pattern));
        build(false, c.frames);
        harness.step(kFrame);  // started with no renderers: no timer of its own
        blink->renderers = {*left, *right};
        Trace trace = run(c.pattern);
        EXPECT_EQ(trace.left, c.left);
        EXPECT_EQ(trace.right, c.right);
        EXPECT_NEAR(trace.seconds, c.seconds, 0.008f);
    }
}

TEST_F(EyeFixture, WinkOpensTheSecondEyeTwoSecondsBeforeTheFirst) {
    build(false, 4);
    harness.step(kFrame);
    blink->renderers = {*left, *right};
    blink->startRoutine(blink->pattern(3));
    harness.stepSeconds(2.2f, 0.01f);  // closed (frame 2) on both, the hold over, the second eye open
    EXPECT_EQ(shown(*left), "2");
    EXPECT_EQ(shown(*right), "0");
    harness.stepSeconds(1.5f, 0.01f);
    EXPECT_EQ(shown(*left), "2");
    harness.stepSeconds(0.7f, 0.01f);
    EXPECT_EQ(shown(*left), "0");
    EXPECT_EQ(shown(*right), "0");
}

TEST_F(EyeFixture, TimerTicksDuringAPatternAreSkipped) {
    build(true, 4);
    blink->minBlinkFrequency = blink->maxBlinkFrequency = 1;  // a tick every second
    int lastCount = 0;
    bool wasBlinking = false;
    for (int frame = 0; frame < 3000; ++frame) {  // 30 s: 31 ticks
        harness.step(0.01f);
        if (blink->patternCount() > lastCount) {
            EXPECT_FALSE(wasBlinking) << "a pattern began on top of another at frame " << frame;
            EXPECT_EQ(blink->patternCount(), lastCount + 1);
        }
        lastCount = blink->patternCount();
        wasBlinking = blink->blinking;
    }
    EXPECT_GT(lastCount, 5);
    EXPECT_LT(lastCount, 31);  // the slow patterns (2.2 s and 4.2 s) swallowed some ticks
}

TEST_F(EyeFixture, FirstBlinkStartsAtOnceAndMissingArraysNeverBlink) {
    build(true, 4);
    harness.step(kFrame);
    EXPECT_EQ(blink->patternCount(), 1);
    EXPECT_EQ(shown(*left), "1");

    build(false, 4);  // no renderers
    harness.stepSeconds(20, 0.05f);
    EXPECT_EQ(blink->patternCount(), 0);

    build(true, 0);  // no sprites
    harness.stepSeconds(20, 0.05f);
    EXPECT_EQ(blink->patternCount(), 0);
    EXPECT_EQ(shown(*left), "-");
}

TEST_F(EyeFixture, InterfaceEyesBlinkAfterTheRenderersAndBlinkingGoesOnAfterAHide) {
    UiImage* face = nullptr;
    harness.load([&](Scene& s) {
        SceneObject& holder = s.createObject("face");
        face = &s.createObject("image", &holder).addComponent<UiImage>();
        blink = &holder.addComponent<EyeBlink>();
        blink->images = {*face};
        blink->sprites = strip(4);
    });
    // The only drawer is an image: it shows the pattern (the wink's eye 0 included).
    std::vector<std::string> seen;
    for (int frame = 0; frame < 500; ++frame) {
        harness.step(0.01f);
        const std::string now = face->sprite ? face->sprite->name : "-";
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "1");

    // Hidden in the middle of a pattern and shown again: a fresh timer, not a pattern stuck half-way.
    while (!blink->blinking) harness.step(0.01f);
    blink->object().setActive(false);
    harness.step(0.01f);
    const int before = blink->patternCount();
    blink->object().setActive(true);
    harness.step(0.01f);
    EXPECT_EQ(blink->patternCount(), before + 1);
    EXPECT_TRUE(blink->blinking);
}

TEST(EyeManagerTest, HidesOneEyeBrieflyAndStopsWhilePaused) {
    test::SceneHarness harness{3};
    SceneObject* eyes[2] = {};
    harness.load([&](Scene& s) {
        SceneObject& face = s.createObject("face");
        eyes[0] = &s.createObject("eye0", &face);
        eyes[1] = &s.createObject("eye1", &face);
        auto& manager = face.addComponent<EyeManager>();
        manager.eyes = {*eyes[0], *eyes[1]};
    });
    int hides[2] = {0, 0};
    float hiddenFor = 0, longestHidden = 0, shortestGap = 100, gap = 0;
    bool was[2] = {true, true};
    const float dt = 0.01f;
    for (int frame = 0; frame < 6000; ++frame) {  // 60 s
        harness.step(dt);
        bool both = eyes[0]->activeSelf() && eyes[1]->activeSelf();
        EXPECT_TRUE(eyes[0]->activeSelf() || eyes[1]->activeSelf()) << "both eyes hidden";
        for (int k = 0; k < 2; ++k) {
            if (was[k] && !eyes[k]->activeSelf()) ++hides[k];
            was[k] = eyes[k]->activeSelf();
        }
        if (!both) {
            hiddenFor += dt;
            if (gap > 0) shortestGap = std::min(shortestGap, gap);
            gap = 0;
        } else {
            longestHidden = std::max(longestHidden, hiddenFor);
            hiddenFor = 0;
            gap += dt;
        }
    }
    EXPECT_GT(hides[0], 5);
    EXPECT_GT(hides[1], 5);
    EXPECT_LE(longestHidden, 0.15f + 0.015f);
    EXPECT_GE(shortestGap, 0.5f - 0.015f);

    // Paused, nothing flickers.
    while (!eyes[0]->activeSelf() || !eyes[1]->activeSelf()) harness.step(dt);
    harness.engine().time().setTimeScale(0);
    for (int frame = 0; frame < 500; ++frame) {
        harness.step(dt);
        ASSERT_TRUE(eyes[0]->activeSelf() && eyes[1]->activeSelf());
    }
}

struct GlitchFixture : ::testing::Test {
    test::SceneHarness harness{11};
    SceneObject* glitch = nullptr;
    GlitchManager* manager = nullptr;
    int plays = 0;

    void SetUp() override {
        harness.load([&](Scene& s) {
            glitch = &s.createObject("glitch");
            auto& animation = glitch->addComponent<Animation>();
            AnimationClip clip("Glitch", 0.2f);
            clip.addEvent(0.0f, [this] { ++plays; });
            animation.addClip(std::move(clip));
            manager = &glitch->addComponent<GlitchManager>();
        });
    }
    // Plays per second over a long stretch.
    float rate(float seconds) {
        int before = plays;
        harness.stepSeconds(seconds, 0.02f);
        return static_cast<float>(plays - before) / seconds;
    }
};

TEST_F(GlitchFixture, TwoLoopsFromTheFirstActivationAndOneMorePerActivation) {
    // One loop waits 1 to 3 s (2 s on average) between plays; two loops play about once a second.
    harness.step(0.02f);
    EXPECT_EQ(manager->loopCount(), 2);
    EXPECT_NEAR(rate(200), 1.0f, 0.2f);

    glitch->setActive(false);
    EXPECT_EQ(rate(20), 0.0f);
    glitch->setActive(true);  // the enable adds one loop; the old ones are gone
    harness.step(0.02f);
    EXPECT_EQ(manager->loopCount(), 3);
    EXPECT_NEAR(rate(200), 0.5f, 0.15f);
}

}  // namespace
}  // namespace gloom
