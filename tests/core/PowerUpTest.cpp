/*
 * Checks the timed effects and panels of a run by triggering one and reading the state just before
 * and just after it should change. Two clocks matter: stepScaled() counts game time, which stands
 * still at time scale 0 and runs at 1.3 times real time in a normal one-player run, while
 * h.stepSeconds() counts real time. Scene objects that a test needs are made in the configure
 * hook, which must be set before load() so that the run finds them when it starts.
 */
#include <memory>

#include "core/MagnetAttraction.h"
#include "core/PlayerManagerTest.h"
#include "platform/physics/SoftBodySpriteLink.h"
#include "platform/render/Sprite.h"
#include "platform/services/Log.h"

namespace gloom {
namespace {

using test::RunWorld;

constexpr float kFrame = 1.0f / 60;

class PowerUpTest : public ::testing::Test, public RunWorld {
protected:
    // Steps until `seconds` of scaled time have passed.
    void stepScaled(double seconds) {
        // Steps are whole frames, so the wait can overshoot by up to one frame, 1.3 / 60 or about
        // 0.02 s of scaled time at normal speed; the limits in the tests leave more room than
        // that. The 1e-9 keeps a rounding error from adding a frame. At time scale 0 the end is
        // never reached and the loop would not return, so set a positive scale first.
        const double end = h.engine().time().scaledTimeExact() + seconds;
        while (h.engine().time().scaledTimeExact() < end - 1e-9) h.step(kFrame);
    }
};

TEST_F(PowerUpTest, ASecondMagnetRestartsTheEightSeconds) {
    load();
    pm->setAttraction();
    stepScaled(6);
    EXPECT_TRUE(pm->attraction);
    // The bar shows the used share of the eight seconds: 6 / 8 = 0.75.
    EXPECT_NEAR(powerBar->value(), 0.75f, 0.01f);
    pm->setAttraction();
    EXPECT_LT(powerBar->value(), 0.01f);  // the bar starts again
    // The first magnet would have ended 2 s after the second pickup. Still being on at 7.9 s and
    // off at 8.1 s shows that the old timer no longer counts.
    stepScaled(7.9);
    EXPECT_TRUE(pm->attraction);
    stepScaled(0.2);
    EXPECT_FALSE(pm->attraction);
    EXPECT_FLOAT_EQ(powerBar->value(), 0);
    EXPECT_FALSE(pm->tempAttraction);
}

TEST_F(PowerUpTest, CoinMagnetRunsOnItsOwnTimer) {
    load();
    pm->setCoinAttraction();
    stepScaled(4);
    pm->setAttraction();
    // The coin magnet is now 8.1 s old and over, while the other one has used only 4.1 s of its
    // eight.
    stepScaled(4.1);
    EXPECT_FALSE(pm->coinAttraction);
    EXPECT_TRUE(pm->attraction);
}

TEST_F(PowerUpTest, AShieldPickedUpWhilePausedStillLosesItsFirstFiveSeconds) {
    load();
    h.engine().time().setTimeScale(0);
    pm->setShield();
    EXPECT_TRUE(shieldEffect->activeSelf());
    // Real time runs on at scale 0, so the first five seconds pass here, but the blinking that
    // follows cannot advance.
    h.stepSeconds(5.1f);
    EXPECT_TRUE(pm->shield);  // the blinking end waits for scaled time
    h.engine().time().setTimeScale(1.3f);
    stepScaled(3.6);
    EXPECT_FALSE(pm->shield);
    EXPECT_FALSE(shieldEffect->activeSelf());
}

TEST_F(PowerUpTest, ASecondShieldDuringTheBlinkingEndStartsAFreshShield) {
    load();
    pm->setShield();
    h.stepSeconds(5.5f);  // 5 s of real time, then blinking
    pm->setShield();
    // The blinking lasts about 3.5 scaled seconds, so at scale 1.3 a whole shield takes about 5 +
    // 3.5 / 1.3 = 7.7 s of real time. This step ends at 7.6 s after the second pickup and the next
    // at 7.9 s. The first shield's blinking would have ended about 2.2 s after that pickup and
    // must not take the new shield with it.
    h.stepSeconds(5 + 3.4f / 1.3f);
    EXPECT_TRUE(pm->shield);
    h.stepSeconds(0.3f);
    EXPECT_FALSE(pm->shield);
}

TEST_F(PowerUpTest, PlasmaTouchedAgainWithinOneAndAHalfSecondsCostsOnce) {
    load();
    SceneObject& plasma = pickup("Plasma", player->transform().position());
    Collider2D* collider = plasma.getComponent<Collider2D>();
    h.step(0.05f);
    EXPECT_FLOAT_EQ(pm->hp, 0.75f);
    EXPECT_FALSE(collider->enabled());
    // The collider stays off for 1.5 scaled seconds: 1.4 s is still inside that time, and 0.2 s
    // more passes its end, so the same contact costs another 0.25.
    stepScaled(1.4);
    EXPECT_FLOAT_EQ(pm->hp, 0.75f);
    EXPECT_EQ(countNamed("Plasma"), 1);  // it stays
    stepScaled(0.2);
    EXPECT_FLOAT_EQ(pm->hp, 0.5f);  // on again, still touching
}

TEST_F(PowerUpTest, PlasmaCanTakeLifeBelowZeroWithoutEndingTheRun) {
    load();
    pm->hp = 0.25f;
    Collider2D& c = *pickup("Plasma", {10, 10, 0}).getComponent<Collider2D>();
    pm->plasma(c);
    // Calling plasma() directly bypasses the collider's off time, so both hits count: 0.25 - 0.25
    // - 0.25 = -0.25.
    pm->plasma(c);
    EXPECT_FLOAT_EQ(pm->hp, -0.25f);
    EXPECT_FALSE(pm->ended());
}

TEST_F(PowerUpTest, EnvironmentOneReversesGravityInAnEightySecondCycle) {
    // The environment is chosen from the stored level, so it has to be set before load().
    profile->setInt("Lvl", 1);
    SceneObject* reverse = nullptr;
    configure = [&](Scene& s, PlayerManager& p) {
        reverse = &s.createObject("reverse");
        reverse->setActive(false);
        p.reverse = reverse;
    };
    load();
    EXPECT_TRUE(reverse->activeSelf());
    // Loading may already have used some time, so the wait is measured from the level's own clock
    // and ends at 12.5 s, halfway through the 25 s reversed phase.
    stepScaled(12.5 - h.engine().time().timeSinceLevelLoad());
    EXPECT_NEAR(body->gravity().x, 0, 1e-6);
    EXPECT_NEAR(body->gravity().y, -0.5f, 0.02f);
    stepScaled(12.6);
    EXPECT_FALSE(reverse->activeSelf());  // the falling phase
    stepScaled(7);
    EXPECT_NEAR(body->gravity().y, -2.5f, 1e-4);
    // The waits add up to 12.5 + 12.6 + 7 + 48.1 = 80.2 s, which is 0.2 s into the second cycle,
    // where gravity is back near its starting value of -2.
    stepScaled(48.1);
    EXPECT_TRUE(reverse->activeSelf());  // and round again
    EXPECT_NEAR(body->gravity().y, -2, 0.05f);
}

TEST_F(PowerUpTest, OtherEnvironmentsKeepTheirGravity) {
    load();
    stepScaled(12.5);
    EXPECT_EQ(body->gravity(), (Vec2{0, 0}));  // as the scene set it
}

TEST_F(PowerUpTest, BigWinPausesAfterATenthAndCloses) {
    SceneObject* bigWin = nullptr;
    configure = [&](Scene& s, PlayerManager& p) {
        bigWin = &s.createObject("bigWin");
        Animation& a = bigWin->addComponent<Animation>();
        // The big win sets the time scale to 0, so a clip on scaled time would stand still.
        a.unscaledTime = true;
        a.addClip(AnimationClip("PauseIn", 0.3f));
        a.addClip(AnimationClip("PauseOut", 0.3f));
        bigWin->setActive(false);
        p.bigWin = bigWin;
    };
    load();
    pm->openBigWin();
    EXPECT_TRUE(bigWin->activeSelf());
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0);
    h.stepSeconds(0.05f);
    // The time scale drops at once, but the pause flag follows a tenth of a real second later:
    // still off at 0.05 s, on at 0.15 s.
    EXPECT_FALSE(pm->pause);
    h.stepSeconds(0.1f);
    EXPECT_TRUE(pm->pause);
    pm->closeBigWin();
    EXPECT_FALSE(pm->pause);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 1.3f);
    EXPECT_TRUE(bigWin->getComponent<Animation>()->isPlaying("PauseOut"));
    // The flag must stay off while the closing clip plays, so no late part of the opening may set
    // it again.
    h.stepSeconds(0.2f);
    EXPECT_FALSE(pm->pause);
}

TEST_F(PowerUpTest, ClosingTheBigWinGivesBackTheRunsOwnTimeScale) {
    struct Case {
        const char* name;
        bool multiplayer;
        bool slowMotion;
        bool pausedMeanwhile;  // the pause panel was opened over the big win
        float scaleAfterClose;
        float scaleAfterResume;
    };
    const Case cases[] = {
        {"one player", false, false, false, 1.3f, 1.3f},
        {"two players", true, false, false, PlayerManager::MULTIPLAYER_TIME, PlayerManager::MULTIPLAYER_TIME},
        {"in slow motion", false, true, false, 0.5f, 0.5f},
        {"under the pause panel", false, false, true, 0, 1.3f},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the time scale and flags of one case out of the next.
        RunWorld w;
        w.load({.multiplayer = c.multiplayer});
        w.pm->slowMotion = c.slowMotion;
        w.pm->openBigWin();
        // With the pause panel still open, closing the big win must leave the scale at 0; only
        // leaving the panel brings back 1.3.
        if (c.pausedMeanwhile) w.pm->callPauseTrigger(true);
        w.pm->closeBigWin();
        EXPECT_FLOAT_EQ(w.h.engine().time().timeScale(), c.scaleAfterClose) << c.name;
        if (c.pausedMeanwhile) w.pm->callPauseTrigger(false);
        EXPECT_FLOAT_EQ(w.h.engine().time().timeScale(), c.scaleAfterResume) << c.name;
    }
}

TEST_F(PowerUpTest, GhostEscapeTextShowsForThreeSeconds) {
    SceneObject* thugText = nullptr;
    configure = [&](Scene& s, PlayerManager& p) {
        thugText = &s.createObject("thugText");
        thugText->setActive(false);
        p.thugText = thugText;
    };
    load();
    h.engine().time().setTimeScale(0);  // real time
    pm->thugLife();
    EXPECT_TRUE(thugText->activeSelf());
    h.stepSeconds(2.9f);
    EXPECT_TRUE(thugText->activeSelf());
    h.stepSeconds(0.2f);
    EXPECT_FALSE(thugText->activeSelf());
}

TEST_F(PowerUpTest, TheDarknessPickupCallsTheBackgroundTwentySecondsLater) {
    load();
    pm->switchDark();
    stepScaled(19.9);
    EXPECT_EQ(links.darkSwitches, 0);
    stepScaled(0.2);
    EXPECT_EQ(links.darkSwitches, 1);
}

TEST_F(PowerUpTest, MagnetsPullTheirOwnPickups) {
    load();
    SceneObject& coin = h.scene().createObject("Coin");
    coin.setTag("Coin");
    coin.transform().setPosition({0, 6, 0});
    coin.addComponent<MagnetAttraction>();
    SceneObject& explosion = h.scene().createObject("Explosion");
    explosion.setTag("Explosion");
    explosion.transform().setPosition({0, -6, 0});
    explosion.addComponent<MagnetAttraction>();
    h.step(kFrame);
    // Only the coin flag is set, and directly, so no timer ends it; the explosion must stay where
    // it is.
    pm->coinAttraction = true;
    const double t0 = h.engine().time().scaledTimeExact();
    h.stepSeconds(1);
    // The distance is checked against the scaled time that really passed. One real second at 1.3
    // gives about 1.3 scaled seconds, so the coin moves about 2.6 units, from 6 to 3.4.
    const double scaled = h.engine().time().scaledTimeExact() - t0;
    EXPECT_NEAR(coin.transform().position().y, 6 - 2 * scaled, 0.05);  // 2 units per scaled second
    EXPECT_FLOAT_EQ(explosion.transform().position().y, -6);
}

TEST_F(PowerUpTest, AMagnetWithoutAPlayerSwitchesItselfOff) {
    // This loads a bare scene instead of calling the fixture's load(), so there is no player for
    // the magnet to find.
    h.load([](Scene& s) { s.createObject("Coin").addComponent<MagnetAttraction>(); });
    h.step(kFrame);
    EXPECT_FALSE(h.scene().find("Coin")->getComponent<MagnetAttraction>()->enabled());
    EXPECT_TRUE(h.log().contains("The script has been disabled due to a Null reference about player or superpower"));
}

TEST_F(PowerUpTest, EyesBlinkOnlyWithAClosedSprite) {
    for (bool closed : {true, false}) {
        SCOPED_TRACE(closed);
        RunWorld run;
        auto open = std::make_shared<Sprite>();
        open->texture = 11;
        run.resources.addSprite<Sprite>("Player/1", open);
        if (closed) {
            auto shut = std::make_shared<Sprite>();
            shut->texture = 12;
            run.resources.addSprite<Sprite>("Player/closed1", shut);
        }
        SoftBodySpriteLink* link = nullptr;
        run.configure = [&](Scene&, PlayerManager&) { link = &run.player->addComponent<SoftBodySpriteLink>(); };
        run.load();
        ASSERT_EQ(link->sprites.size(), closed ? 2u : 1u);
        EXPECT_FLOAT_EQ(link->spriteScale.x, 0.325f);
        bool shutSeen = false;
        for (int i = 0; i < 60 * 4; ++i) {
            run.h.step(kFrame);
            // A blink may last only a few frames, so every frame of the four seconds is looked at
            // and one sighting is enough. Index 1 is the closed sprite, the second in the list.
            shutSeen |= link->selectedSprite == 1;
        }
        EXPECT_EQ(shutSeen, closed);
    }
}

TEST_F(PowerUpTest, ParticlesOfThePlayersOwnEffectsAreADeadlyHit) {
    load();
    // One hit from here must bring the revival offer, whereas plasma can go below zero and leave
    // the run going.
    pm->hp = 0.25f;
    pm->onParticleTrigger();
    EXPECT_TRUE(pm->revivalOffered());
}

}  // namespace
}  // namespace gloom
