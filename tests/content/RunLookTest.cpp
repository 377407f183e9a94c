// What the run shows the player: the ring at every tap, the hit's flash and shake, the pause button,
// the intro hint.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/RunServices.h"
#include "content/scenes/RunScene.h"
#include "content/sound/SoundBank.h"
#include "content/templates/GhostTemplates.h"
#include "content/templates/HazardTemplates.h"
#include "content/templates/PickupTemplates.h"
#include "content/templates/RowTemplates.h"
#include "core/PlayerManager.h"
#include "platform/physics/SoftBodySpriteLink.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Input.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/Celebration.h"
#include "presentation/HitFlash.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

constexpr float kFrame = 1.0f / 60;

class RunLookTest : public ::testing::Test {
protected:
    test::SceneHarness h{21};
    test::RunServices services{h};
    PlayerManager* pm = nullptr;

    void SetUp() override {
        services.provideTo(h.engine(), true);
        SoundBank bank;
        for (const AudioClipRef& clip : bank.clips()) services.resources.addSprite("Sounds/" + clip->name, clip);
        registerPickupTemplates(services.resources);
        registerHazardTemplates(services.resources);
        registerGhostTemplates(services.resources);
        registerRowTemplates(services.resources);
    }
    // Stores the player of the scene just built, so a second load would need pm fetched afresh, as
    // this does. A failed ASSERT leaves only this helper, not the test that called it.
    void load() {
        h.load(buildRunScene, "gameE0");
        h.step(kFrame);
        SceneObject* player = h.scene().find("Player");
        ASSERT_NE(player, nullptr);
        pm = player->getComponent<PlayerManager>();
        ASSERT_NE(pm, nullptr);
    }
    // Stops on the first frame strictly past the delay, since a time equal to it still steps once
    // more.
    void passIntro() {
        while (h.engine().time().timeSinceLevelLoad() <= PlayerManager::COUNTERS_ANIMATION_DELAY) h.step(kFrame);
    }
};

TEST_F(RunLookTest, EveryTapStyleShowsARingThatWidensFadesAndGoes) {
    h.load();
    for (int style = 0; style < kTapEffectCount; ++style) {
        SCOPED_TRACE("Tap/" + std::to_string(style));
        const Template* tap = services.resources.getTemplate("Tap/" + std::to_string(style));
        ASSERT_NE(tap, nullptr);
        SceneObject& effect = h.scene().instantiate(*tap, {0.5f, 2, 1});
        // Turns false once the effect object is destroyed, which lets the last check ask about it
        // without touching the object.
        Ref<SceneObject> alive(effect);
        SceneObject* ring = effect.findChild("ring");
        ASSERT_NE(ring, nullptr);
        auto* look = ring->getComponent<SpriteRenderer>();
        ASSERT_NE(look, nullptr);
        h.step(kFrame);
        const float early = ring->transform().localScale().x;
        EXPECT_GT(look->color.a, 0.9f);
        // Samples the ring at about 0.6 of its time, when it must be over twice as wide as on its
        // first frame and partly faded. The next 0.5 brings the total to 1.1, past its end, so the
        // ring must be switched off. The effect that holds it gets one more second to go.
        h.stepSeconds(kTapRingSeconds * 0.6f, kFrame);
        EXPECT_GT(ring->transform().localScale().x, 2 * early);
        EXPECT_LT(look->color.a, 0.9f);
        EXPECT_GT(look->color.a, 0.2f);
        EXPECT_TRUE(ring->activeSelf());
        h.stepSeconds(kTapRingSeconds * 0.5f, kFrame);
        EXPECT_FALSE(ring->activeSelf());
        h.stepSeconds(1.0f, kFrame);
        EXPECT_FALSE(alive) << "the effect removes itself";
    }
}

TEST_F(RunLookTest, AHitFlashesTheBlobAndShakesTheCamera) {
    load();
    passIntro();
    auto* link = pm->object().getComponent<SoftBodySpriteLink>();
    auto* flash = pm->object().getComponent<HitFlash>();
    ASSERT_NE(link, nullptr);
    ASSERT_NE(flash, nullptr);
    Camera* camera = Camera::main(h.scene());
    ASSERT_NE(camera, nullptr);
    // Read before the hit, as the base for both the tint test and the final check that the colour
    // came back.
    const Color plain = link->color;

    pm->modifyLife(-0.1f);
    int tintedFrames = 0;
    float widestShake = 0;
    // Samples every frame for 0.6 seconds, about 36 frames, because both the flash and the shake
    // come and go and a single look could miss them.
    for (float t = 0; t < 0.6f; t += kFrame) {
        h.step(kFrame);
        // Counts a frame as tinted when green drops by more than 0.3. The total must be at least
        // two frames for each flash, yet stay under 0.4 seconds, which is about 24 frames.
        if (link->color.g < plain.g - 0.3f) ++tintedFrames;
        widestShake = std::max(widestShake, std::abs(camera->object().transform().position().x));
    }
    EXPECT_EQ(flash->flashCount(), 1);
    EXPECT_GE(tintedFrames, 2 * HitFlash::kFlashes);                   // tinted on every flash,
    EXPECT_LT(tintedFrames * kFrame, 0.4f);                            // briefly
    EXPECT_GT(widestShake, 0.08f);                                     // the camera jolts sideways
    EXPECT_NEAR(camera->object().transform().position().x, 0, 0.01f);  // and settles back
    EXPECT_FLOAT_EQ(link->color.g, plain.g);

    pm->modifyLife(0.02f);  // a gain is no hit
    h.step(kFrame, 3);
    EXPECT_EQ(flash->flashCount(), 1);
}

TEST_F(RunLookTest, ThePauseButtonPausesLikeTheBackKey) {
    load();
    passIntro();
    SceneObject* pause = h.scene().find("pauseButton");
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->getComponent<Button>(), nullptr);
    EXPECT_TRUE(pause->getComponent<Button>()->press());
    h.step(kFrame, 2);
    EXPECT_TRUE(pm->pause);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0);
    // A button that toggled would resume the game here, so the second press shows that it only
    // ever pauses.
    pause->getComponent<Button>()->press();  // pressed again behind the panel: still paused, once
    h.step(kFrame, 2);
    EXPECT_TRUE(pm->pause);

    ASSERT_TRUE(h.scene().find("resumeButton")->getComponent<Button>()->press());
    h.step(kFrame, 2);
    EXPECT_FALSE(pm->pause);
    // Play runs at a time scale of 1.3, not 1, so resuming has to bring back that value.
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 1.3f);

    h.engine().input().pressBack();  // the back key still pauses
    h.engine().input().releaseBack();
    h.step(kFrame, 2);
    EXPECT_TRUE(pm->pause);
}

TEST_F(RunLookTest, TheIntroHintSitsOnItsPlateAboveTheBlobAndIsGoneBeforeTheFirstRows) {
    // Set before load() so the layout and the camera's projection both work with 1080 by 1920, the
    // size the limits below assume.
    h.engine().input().setScreenSize(1080, 1920);
    load();
    SceneObject* plate = h.scene().find("hintPlate");
    ASSERT_NE(plate, nullptr);
    Text* hint = plate->findChild("hint")->getComponent<Text>();
    EXPECT_FALSE(hint->text.empty());
    const FloatRect r = plate->getComponent<RectTransform>()->canvasRect();
    // The blob's place is projected to screen height so that it can be compared with the plate's
    // rectangle. The plate must start more than 60 above it and end below 1920 * 0.75 = 1440.
    const float blob = Camera::main(h.scene())->worldToScreenPoint(pm->object().transform().position()).y;
    EXPECT_GT(r.y, blob + 60);  // clear of the blob and the taps around it
    EXPECT_LT(r.yMax(), 1920 * 0.75f);
    // It blinks, plate and words together.
    h.stepSeconds(0.75f, kFrame);
    // With the frame stepped in load(), this is about 0.77 seconds in and falls in the hidden part
    // of the blink. Half a second later, at about 1.27, both parts must be showing again.
    EXPECT_FALSE(hint->enabled());
    EXPECT_FALSE(plate->getComponent<UiImage>()->enabled());
    h.stepSeconds(0.5f, kFrame);
    EXPECT_TRUE(hint->enabled());
    EXPECT_TRUE(plate->getComponent<UiImage>()->enabled());
    // Rows come only with the first tap after the intro, when the hint has gone.
    passIntro();
    h.step(kFrame);
    EXPECT_FALSE(plate->activeInHierarchy());
    EXPECT_EQ(h.scene().countWithTag("Coin"), 0u);
}

TEST_F(RunLookTest, ACompletedQuestCelebratesByItsPopUp) {
    load();
    passIntro();
    auto* party = h.scene().find("questCelebration")->getComponent<Celebration>();
    ASSERT_NE(party, nullptr);
    // A few quiet frames first, so a celebration that starts without a completed quest is caught.
    h.step(kFrame, 5);
    EXPECT_EQ(party->celebrations(), 0);
    pm->object().transform().setPosition({0, 12, 0});  // past the first quest's 0.1 km
    // Both the place and the highest point are set, so the run is consistent. At 100 units to a
    // kilometre, 12 is 0.12 km, just over the quest's 0.1.
    pm->maxY = 12;
    h.stepSeconds(0.5f, kFrame);
    EXPECT_EQ(party->celebrations(), 1);
    EXPECT_GT(party->piecesShowing(), 0);
}

}  // namespace
}  // namespace gloom
