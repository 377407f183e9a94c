/*
 * Checks two frame rate readouts: a draggable overlay window with the real rate and a text label
 * with the rate in scaled time. Static helpers are tested with tables, while the fixture puts both
 * components in one scene and steps it at a fixed frame duration, so the real rate is one over
 * that duration. The last test runs the set-up functions, where a debug setting decides whether
 * the readouts exist.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/scene/Time.h"
#include "platform/services/Settings.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Text.h"
#include "presentation/FrameRate.h"
#include "presentation/HUDFPS.h"
#include "presentation/PresentationSetup.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

// Both limits go to the outer colours: 30 is still good and 10 is already bad, so poor covers what
// lies strictly between, such as 29.99 and 10.5.
TEST(HUDFPSTest, ColourByAverage) {
    struct Case {
        float average;
        Color expected;
    };
    const Case cases[] = {
        {60, HUDFPS::kGood}, {30, HUDFPS::kGood}, {29.99f, HUDFPS::kPoor}, {10.5f, HUDFPS::kPoor},
        {10, HUDFPS::kBad},  {0, HUDFPS::kBad},   {9.9f, HUDFPS::kBad},
    };
    for (const Case& c : cases) EXPECT_EQ(HUDFPS::colorFor(c.average), c.expected) << c.average;
    EXPECT_EQ(HUDFPS::kBad, (Color{1, 0.92156863f, 0.015686275f, 1}));
}

// The value is rounded, not cut: 59.96 with one decimal gives 60.0. Asking for 12 decimals yields
// ten, and asking for -1 yields none.
TEST(HUDFPSTest, DecimalsAreClampedToZeroThroughTen) {
    struct Case {
        float average;
        int decimals;
        std::string expected;
    };
    const Case cases[] = {
        {59.96f, 1, "60.0"}, {59.94f, 1, "59.9"}, {0.5f, 12, "0.5000000000"},
        {59.96f, -1, "60"},  {42.25f, 0, "42"},   {7, 3, "7.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(HUDFPS::formatReading(c.average, c.decimals), c.expected);
}

// A scene with the overlay and a FrameRate label, stepped at a fixed frame duration.
struct RateFixture : ::testing::Test {
    test::SceneHarness harness;
    HUDFPS* hud = nullptr;
    Text* label = nullptr;

    // The time scale is set before the load, so the scene has it from its first frame. Each call
    // points hud and label at the new components, so read them again after a rebuild.
    void build(float timeScale) {
        harness.engine().time().setTimeScale(timeScale);
        harness.load([&](Scene& s) {
            hud = &s.createObject("hud").addComponent<HUDFPS>();
            SceneObject& l = s.createObject("frameRate");
            label = &l.addComponent<Text>();
            l.addComponent<FrameRate>();
        });
    }
    // The result points into list, which the next call clears, so use it before calling again. The
    // gui appends, so without the clear an older text would be found first.
    const DrawItem* overlayText() {
        list.clear();
        harness.scene().system<ImmediateGui>().appendDrawItems(list);
        for (const DrawItem& item : list.items) {
            if (item.kind == DrawItem::Kind::Text) return &item;
        }
        return nullptr;
    }
    DrawList list;
};

TEST_F(RateFixture, OverlayShowsTheRealRateAndTheLabelTheScaledOne) {
    struct Case {
        float timeScale;
        float frame;  // real seconds
        std::string reading, label;
        Color color;
    };
    const Case cases[] = {
        {1.0f, 1.0f / 60, "60.0", "60", HUDFPS::kGood},
        {1.3f, 1.0f / 60, "60.0", "46", HUDFPS::kGood},  // 60 / 1.3 = 46.15
        {1.0f, 1.0f / 20, "20.0", "20", HUDFPS::kPoor},
        {1.0f, 0.1f, "10.0", "10", HUDFPS::kBad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading + " at time scale " + std::to_string(c.timeScale));
        build(c.timeScale);
        harness.step(c.frame);
        EXPECT_EQ(hud->sFPS, "0.0");  // the first reading comes before any sample
        harness.stepSeconds(1.2f, c.frame);
        EXPECT_EQ(hud->sFPS, c.reading);
        EXPECT_EQ(hud->color, c.color);
        EXPECT_EQ(label->text, c.label);
        harness.step(c.frame);
        const DrawItem* text = overlayText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, c.reading + " FPS");
        EXPECT_EQ(text->color, c.color);  // the window is tinted by the reading
    }
}

// A rate halfway between two whole numbers goes to the even one: 59.5 becomes 60, but 58.5 becomes
// 58 and 0.5 becomes 0.
TEST(FrameRateTest, HalvesRoundToEven) {
    struct Case {
        float rate;
        const char* text;
    };
    const Case cases[] = {{59.5f, "60"}, {58.5f, "58"}, {59.49f, "59"}, {46.15f, "46"}, {0.5f, "0"}, {1000.2f, "1000"}};
    for (const Case& c : cases) EXPECT_EQ(FrameRate::rateText(c.rate), c.text) << c.rate;
}

TEST_F(RateFixture, PausedTheReadingWaitsAndTheLabelKeepsItsValue) {
    build(1.0f);
    harness.stepSeconds(1.0f, 1.0f / 50);
    EXPECT_EQ(hud->sFPS, "50.0");
    EXPECT_EQ(label->text, "50");
    const int samples = hud->frames;
    harness.engine().time().setTimeScale(0);
    // These are 75 frames at a different real rate, so if a paused frame were sampled, the frame
    // count would show it.
    harness.stepSeconds(3.0f, 1.0f / 25);
    EXPECT_EQ(hud->sFPS, "50.0");     // no reading while scaled time stands still
    EXPECT_EQ(hud->frames, samples);  // and paused frames give no sample
    EXPECT_EQ(label->text, "50");
    harness.engine().time().setTimeScale(1);
    // One second at 25 has to give exactly 25.0; samples from the stretch at 50 mixed into this
    // average would pull it higher.
    harness.stepSeconds(1.0f, 1.0f / 25);
    EXPECT_EQ(hud->sFPS, "25.0");
    EXPECT_EQ(label->text, "25");
}

TEST_F(RateFixture, WindowFollowsADragOnlyWhenAllowed) {
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "drag allowed" : "drag not allowed");
        build(1.0f);
        hud->allowDrag = allow;
        harness.step();
        Input& in = harness.engine().input();
        // Finger positions count y from the bottom of the screen and the window's rectangle counts
        // it from the top, so the height converts between them.
        const float h = static_cast<float>(in.screenHeight());
        in.pressFinger(0, {30, h - 30});  // inside the window at (10, 10, 75, 50) from the top-left
        harness.step();
        // The finger goes 50 right and 30 down, which takes the window's corner from (10, 10) to
        // (60, 40).
        in.moveFinger(0, {80, h - 60});
        harness.step();
        in.releaseFinger(0, {80, h - 60});
        harness.step();
        FloatRect expected = allow ? FloatRect{60, 40, 75, 50} : FloatRect{10, 10, 75, 50};
        EXPECT_EQ(hud->startRect, expected);
    }
}

TEST(FrameRateDisplayTest, OffUnlessTheSettingSaysSo) {
    for (bool on : {false, true}) {
        test::SceneHarness harness;
        Settings settings(nlohmann::json{{"debug", {{"showFps", on}}}});
        // Must come before the load, because the functions called inside it depend on the setting
        // to return an object or null.
        harness.engine().provide(settings);
        SceneObject* display = nullptr;
        SceneObject* label = nullptr;
        harness.load([&](Scene& s) {
            SceneObject& canvas = s.createObject("Canvas");
            display = addFrameRateDisplay(s);
            label = addFrameRateLabel(s, canvas);
        });
        EXPECT_EQ(display != nullptr, on);
        EXPECT_EQ(label != nullptr, on);
        if (on) {
            harness.stepSeconds(1.0f, 1.0f / 60);
            EXPECT_EQ(display->getComponent<HUDFPS>()->sFPS, "60.0");
            EXPECT_EQ(label->getComponent<Text>()->text, "60");
        }
    }
    test::SceneHarness bare;  // no settings at all
    bare.load([&](Scene& s) { EXPECT_EQ(addFrameRateDisplay(s), nullptr); });
}

}  // namespace
}  // namespace gloom
