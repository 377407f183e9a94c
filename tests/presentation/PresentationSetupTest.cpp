/*
 * Builds small scenes and applies the presentation helpers to them, then checks which components
 * landed where and how they behave as time is stepped. The helpers run inside the load callback,
 * after the objects they look up by name exist. One scene has the run's objects and settings, one
 * is empty, and one wires blinking eyes directly. Timed checks depend on earlier steps in the same
 * test, so their order matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/render/SpriteRenderer.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/ButtonAnimation.h"
#include "presentation/DotFlash.h"
#include "presentation/EyeBlink.h"
#include "presentation/FrameRate.h"
#include "presentation/HUDFPS.h"
#include "presentation/PresentationSetup.h"
#include "presentation/RotationAnimation.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

// The run scene's named objects, as its builders make them (the panels start hidden).
void buildRunLikeScene(Scene& s) {
    SceneObject& canvas = s.createObject("canvasUI");
    SceneObject& dark = s.createObject("darkInit");
    s.createObject("hint", &dark).addComponent<Text>().text = "Tap to start";
    SceneObject& result = s.createObject("gameOverGroup");
    s.createObject("retryButton", &result).addComponent<Button>();
    // Closed panels are out of reach of a plain find, which is why the tests look up their
    // children with findIncludingInactive.
    result.setActive(false);
    SceneObject& big = s.createObject("bigWin");
    s.createObject("bigWinIcon", &big).addComponent<SpriteRenderer>();
    big.setActive(false);
    (void)canvas;
}

TEST(PresentationSetupTest, RunTouchesLandOnTheirObjectsOnceEvenWhenCalledTwice) {
    test::SceneHarness harness;
    Settings settings(nlohmann::json{{"debug", {{"showFps", true}}}});
    // Provided before the load, because addRunPresentation runs while the scene is being built.
    harness.engine().provide(settings);
    harness.load([](Scene& s) {
        buildRunLikeScene(s);
        addRunPresentation(s);
        addRunPresentation(s);
    });
    Scene& s = harness.scene();
    EXPECT_EQ(s.findIncludingInactive("hint")->getComponents<DotFlash>().size(), 1u);
    EXPECT_EQ(s.findIncludingInactive("retryButton")->getComponents<ButtonAnimation>().size(), 1u);
    EXPECT_EQ(s.findIncludingInactive("bigWinIcon")->getComponents<RotationAnimation>().size(), 1u);
    ASSERT_NE(s.find("frameRate"), nullptr);
    EXPECT_EQ(s.find("frameRate")->parent(), s.find("canvasUI"));

    // At 0.75 s the hint is past its first half second, so its text component is disabled while
    // its object stays.
    harness.stepSeconds(0.75f, 1.0f / 60);
    Text* hint = s.findIncludingInactive("hint")->getComponent<Text>();
    EXPECT_FALSE(hint->enabled());  // hidden in the second half second
    SceneObject* retry = s.findIncludingInactive("retryButton");
    EXPECT_EQ(retry->transform().localScale().x, 1);  // its panel is closed: nothing yet
    // Opening the panel sets the button to 0.8 at once, with no frame stepped in between.
    retry->parent()->setActive(true);
    EXPECT_FLOAT_EQ(retry->transform().localScale().x, 0.8f);
    // The wait counts from the opening, not from the scene's start: 2.9 s is still short of 3 s,
    // and the next 0.2 s brings it to 3.1 s.
    harness.stepSeconds(2.9f, 1.0f / 60);
    EXPECT_FLOAT_EQ(retry->transform().localScale().x, 0.8f);
    harness.stepSeconds(0.2f, 1.0f / 60);
    EXPECT_GT(retry->transform().localScale().x, 0.8f);  // pulsing 3 s after the panel opened
}

TEST(PresentationSetupTest, NothingMissingIsRequired) {
    test::SceneHarness harness;
    harness.load([](Scene& s) { addRunPresentation(s); });  // no objects, no settings
    harness.step();
    EXPECT_EQ(harness.scene().find("FrameRateDisplay"), nullptr);
}

TEST(PresentationSetupTest, EyeBlinkHelperWiresTheEyes) {
    test::SceneHarness harness;
    SpriteRenderer* eyes[2] = {};
    EyeBlink* blink = nullptr;
    auto open = std::make_shared<Sprite>();
    auto half = std::make_shared<Sprite>();
    auto closed = std::make_shared<Sprite>();
    harness.load([&](Scene& s) {
        SceneObject& face = s.createObject("face");
        eyes[0] = &s.createObject("eye0", &face).addComponent<SpriteRenderer>();
        eyes[1] = &s.createObject("eye1", &face).addComponent<SpriteRenderer>();
        blink = &addEyeBlink(face, {eyes[0], eyes[1]}, {open, half, closed});
    });
    // One tiny step is enough to start a pattern, since the first blink has no delay before it.
    harness.step(0.001f);
    EXPECT_EQ(blink->patternCount(), 1);  // the first blink at once
    EXPECT_EQ(eyes[0]->sprite, half);     // every pattern begins on frame 1, on both eyes
    EXPECT_EQ(eyes[1]->sprite, half);
}

}  // namespace
}  // namespace gloom
