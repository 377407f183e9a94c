/*
 * Drives whole runs frame by frame and checks the player manager's start-up, input, walls,
 * darkness, height display, pause and taunts. A test stores profile values and sets the configure
 * hook first, since load() builds the scene and runs the start-up frame; it then passes the intro
 * if it needs a live run, moves objects or sends input, and steps frames before it checks. Tests
 * that need a fresh run for each table row make their own RunWorld.
 */
#include "core/PlayerManagerTest.h"

#include <cmath>

#include "platform/services/Log.h"

namespace gloom {
namespace {

using test::RunOptions;
using test::RunWorld;

constexpr float kFrame = 1.0f / 60;

// As a base class, RunWorld gives each test a new engine, scene and set of services, with its
// members in direct reach.
class PlayerManagerTest : public ::testing::Test, public RunWorld {};

TEST_F(PlayerManagerTest, StartSetsTheTimeScaleTheMarkersAndTheSlider) {
    // Stored before load(), because the marker is placed while the run starts.
    profile->setFloat("MaxHeight", 42.5f);
    load();
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 1.3f);
    EXPECT_FLOAT_EQ(heightBest->transform().position().y, 42.5f);
    EXPECT_FLOAT_EQ(force->value(), 3.5f);  // "Force" absent
    // Signed out: the leaderboard answers -0.01 at once.
    EXPECT_FLOAT_EQ(pm->maxHeight, -0.01f);
    EXPECT_TRUE(h.log().contains("world:-0.01"));
    EXPECT_FALSE(pausePanel->enabled());
}

TEST_F(PlayerManagerTest, TwoPlayerRunsAreSlower) {
    load({.multiplayer = true});
    // Against 1.3 for a single player.
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 1.05f);
}

TEST_F(PlayerManagerTest, SignedInPlayerGetsTheWorldBestMarkerWhenTheAnswerComes) {
    games.signIn([](bool) {});
    games.poll();
    // The score has to be in the service before the run starts and asks for it. It comes back
    // divided by 100 as maxHeight, 2.5, while the marker stands at the full height of 250.
    games.reportScore("leaderboard_up", 250, [](bool) {});
    games.poll();
    SceneObject* worldBest = nullptr;
    // Runs inside load(), so the locals it captures by reference are still alive, and worldBest is
    // set by the time they are read.
    configure = [&](Scene& s, PlayerManager& p) {
        worldBest = &s.createObject("worldBest");
        p.worldBest = worldBest;
    };
    load();
    // The answer arrives through the poller, so it takes frames rather than being there when
    // load() returns.
    h.step(kFrame, 2);
    EXPECT_FLOAT_EQ(pm->maxHeight, 2.5f);
    EXPECT_TRUE(h.log().contains("world:2.5"));
    EXPECT_FLOAT_EQ(worldBest->transform().position().y, 250);
}

TEST_F(PlayerManagerTest, TapsBeforeTheEndOfTheIntroDoNothing) {
    resources.addTemplate("Tap/0", {"TapEffect", [](SceneObject& o) { o.setName("TapEffect"); }});
    load();
    // Still inside the intro of 5.5 scaled seconds, even at the time scale of 1.3, where 2 seconds
    // count as 2.6.
    h.stepSeconds(2);
    h.tap(540, 300);
    h.engine().input().pressBack();
    h.engine().input().releaseBack();
    h.step(kFrame, 3);
    EXPECT_EQ(countNamed("TapEffect"), 0);
    EXPECT_EQ(links.spawnerEnabled, 0);
    EXPECT_FALSE(pull->enabled());
    EXPECT_FALSE(body->gravityEnabled());
    EXPECT_LT(body->velocity().length(), 0.01f);           // no jump
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 1.3f);  // the back key too

    passIntro();
    const Vec3 tapWorld = camera->screenToWorldPoint({540, 300, 0});
    // A jump pushes the blob away from the tap, so the upward speed expected below holds only if
    // the tap lands under it.
    ASSERT_LT(tapWorld.y, body->position().y - 1);  // below the blob
    h.tap(540, 300);
    h.step(kFrame, 4);
    // The first tap: jump control, gravity and the row spawner go on, and the blob jumps up.
    EXPECT_TRUE(pull->enabled());
    EXPECT_TRUE(body->gravityEnabled());
    EXPECT_EQ(links.spawnerEnabled, 1);
    EXPECT_GT(body->velocity().y, 1);
    // An assertion rather than an expectation: the lookup below is dereferenced and would be null
    // without the effect.
    ASSERT_EQ(countNamed("TapEffect"), 1);
    // Worked out again with the camera as it stands after the steps; the effect sits one unit
    // further along z than the tapped point.
    const Vec3 expected = camera->screenToWorldPoint({540, 300, 0}) + Vec3{0, 0, 1};
    SceneObject* effect = h.scene().find("TapEffect");
    EXPECT_NEAR(effect->transform().position().x, expected.x, 1e-4);
    EXPECT_NEAR(effect->transform().position().y, expected.y, 1e-4);
    EXPECT_NEAR(effect->transform().position().z, expected.z, 1e-4);
}

// Rows whose target equals their x lie inside the free range and must stay put: 1.9 and -2 are
// left alone although the pull from further out aims at 1.7 and -1.7.
TEST_F(PlayerManagerTest, WallsPullThePlayerBackSlowly) {
    struct Case {
        float x, target;
    };
    for (Case c : {Case{2.5f, 1.7f}, Case{-3, -1.7f}, Case{1.9f, 1.9f}, Case{-2, -2}}) {
        SCOPED_TRACE(c.x);
        RunWorld run;
        run.load();
        run.passIntro();
        run.player->transform().setPosition({c.x, 0, 0});
        // One frame runs before the starting place and time are read, so both belong to the same
        // moment.
        run.h.step(kFrame);
        const float before = run.player->transform().position().x;
        const double t0 = run.h.engine().time().timeSinceLevelLoad();
        run.h.stepSeconds(1);
        const float after = run.player->transform().position().x;
        // Measured instead of assumed, since the pull runs on scaled time: 1.3 scaled seconds move
        // the player about 0.186 units.
        const double scaled = run.h.engine().time().timeSinceLevelLoad() - t0;
        if (c.x == c.target) {
            EXPECT_NEAR(after, c.x, 0.01f);
        } else {
            // About 0.14 units per second of scaled time, toward the target.
            EXPECT_NEAR(std::fabs(after - before), scaled / 7, 0.01);
            EXPECT_LT(std::fabs(after - c.target), std::fabs(before - c.target));
        }
    }
}

TEST_F(PlayerManagerTest, DarknessRisesPerFrameOnlyOnceTheBlobHasGravity) {
    load();
    passIntro();
    const float start = darkness->transform().position().y;
    h.step(kFrame, 60);
    EXPECT_FLOAT_EQ(darkness->transform().position().y, start);  // no first tap yet

    body->setGravityEnabled(true);  // as the first tap does
    h.step(kFrame, 60);
    // The rise is a fixed step per frame, 0.9 units over 60 frames, with no factor for the time
    // scale.
    EXPECT_NEAR(darkness->transform().position().y, start + 60 * 0.015f, 1e-4);

    // Paused: it stops.
    pm->pause = true;
    const float paused = darkness->transform().position().y;
    h.step(kFrame, 10);
    EXPECT_FLOAT_EQ(darkness->transform().position().y, paused);
}

TEST_F(PlayerManagerTest, DarknessCatchesUpWithANewHeight) {
    for (bool multiplayer : {false, true}) {
        SCOPED_TRACE(multiplayer);
        RunWorld run;
        run.load({.multiplayer = multiplayer});
        run.passIntro();
        // Gravity is still off, so the darkness does not rise by itself and any move here comes
        // from the catch-up. With the player at 26 it jumps to 10 below, about 16; in a two-player
        // run it stays at 0.
        run.darkness->transform().setPosition({0, 0, 1.5f});
        run.player->transform().setPosition({0, 26, 0});
        run.h.step(kFrame);
        const float y = run.player->transform().position().y;
        EXPECT_GT(run.pm->maxY, 25.9f);
        if (multiplayer) {
            EXPECT_FLOAT_EQ(run.darkness->transform().position().y, 0);
        } else {
            EXPECT_NEAR(run.darkness->transform().position().y, y - 10, 0.05f);
        }
    }
}

TEST_F(PlayerManagerTest, FallingIntoTheDarknessCostsLifeEveryFrameUntilTheRunEnds) {
    load();
    passIntro();
    darkness->transform().setPosition({0, 10, 1.5f});  // the player at 0 is 10 below it
    pm->shield = true;                                 // a fall is never absorbed
    // Each frame below the darkness costs a quarter of full life, so the fourth frame takes the
    // last of it.
    const float expected[] = {0.75f, 0.5f, 0.25f};
    for (float hp : expected) {
        h.step(kFrame);
        EXPECT_FLOAT_EQ(pm->hp, hp);
    }
    h.step(kFrame);  // the run ends, and the player goes at the end of the frame
    // Looked up by name because the player object is destroyed; the cached player, body and pm
    // pointers must not be used from here on.
    EXPECT_EQ(h.scene().find("Player"), nullptr);
    EXPECT_FALSE(newLife->activeSelf());  // no revival for a fall
    EXPECT_TRUE(gameOverGroup->activeSelf());
}

TEST_F(PlayerManagerTest, FallingBelowTheWorldEndsTheRun) {
    load();
    passIntro();
    // Far out of the way, so that only the player's own height can cause the fall. The life left
    // is exactly what one fall costs.
    darkness->transform().setPosition({0, -100, 1.5f});
    pm->hp = 0.25f;
    player->transform().setPosition({0, -9.5f, 0});
    h.step(kFrame);
    EXPECT_EQ(h.scene().find("Player"), nullptr);
    EXPECT_TRUE(gameOverGroup->activeSelf());
}

TEST_F(PlayerManagerTest, HeightLabelFollowsThePlayer) {
    load();
    passIntro();
    darkness->transform().setPosition({0, -100, 1.5f});
    struct Case {
        float y;
        const char* label;
    };
    for (Case c : {Case{-3, "0 km"}, {0, "0 km"}, {12.4f, "0.12 km"}, {13.5f, "0.14 km"}, {107, "1.07 km"}}) {
        // Set again for each row: a height above maxY would count as new and pull the darkness up
        // behind the player.
        pm->maxY = 1000;  // no catch-up
        player->transform().setPosition({0, c.y, 0});
        h.step(kFrame);
        // The blob hardly moves in one frame without gravity.
        EXPECT_EQ(heightText->text, c.label) << c.y;
    }
}

TEST_F(PlayerManagerTest, BestHeightCelebrationPlaysWhileAboveTheMarker) {
    // Puts the marker at 5, so the player starts below it and the later move to 6 passes it.
    profile->setFloat("MaxHeight", 5);
    ParticleSystem* festa = nullptr;
    configure = [&](Scene& s, PlayerManager& p) {
        festa = &s.createObject("exFesta").addComponent<ParticleSystem>();
        // The effect must not start by itself, and it must be short and end, or the replay checked
        // below would never come.
        festa->main.playOnAwake = false;
        festa->main.looping = false;
        festa->main.duration = 0.5f;
        festa->main.startLifetime = 0.2f;
        p.exFesta = festa;
    };
    load();
    passIntro();
    darkness->transform().setPosition({0, -100, 1.5f});
    h.step(kFrame, 5);
    // camera4 is the last of the main camera's five sounds; below the marker it has to stay
    // silent.
    EXPECT_EQ(audio.count("camera4"), 0);
    player->transform().setPosition({0, 6, 0});
    h.step(kFrame);
    EXPECT_TRUE(festa->isPlaying());
    EXPECT_EQ(audio.count("camera4"), 1);
    h.stepSeconds(2);  // it starts again each time the effect ends
    EXPECT_GE(audio.count("camera4"), 2);
}

TEST_F(PlayerManagerTest, BackKeyOpensThePausePanelAndThePauseFlagFollowsAFrameLater) {
    load();
    passIntro();
    // Pressed and released before the frame runs, so the press must still be noticed although the
    // key is already up.
    h.engine().input().pressBack();
    h.engine().input().releaseBack();
    h.step(kFrame);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0);
    EXPECT_TRUE(pausePanel->enabled());
    EXPECT_TRUE(pausePanel->isPlaying("PauseIn"));
    EXPECT_EQ(audio.count("pause0"), 1);
    EXPECT_FALSE(pm->pause);  // not yet
    h.step(kFrame);
    EXPECT_TRUE(pm->pause);

    // While paused the back key does nothing: it never closes the panel.
    h.engine().input().pressBack();
    h.engine().input().releaseBack();
    h.step(kFrame, 3);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0);
    // Still one: a second opening would have played the sound again.
    EXPECT_EQ(audio.count("pause0"), 1);
    EXPECT_TRUE(pm->pause);

    // The panel's resume button closes it and keeps the slider's force.
    force->setValue(4.25f);
    // Resuming restores the time scale, saves the force and starts the closing clip at once. The
    // pause flag again follows only in the next frame, as it did when opening.
    pm->callPauseTrigger(false);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 1.3f);
    EXPECT_FLOAT_EQ(profile->getFloat("Force", 0), 4.25f);
    EXPECT_TRUE(pausePanel->isPlaying("PauseOut"));
    EXPECT_EQ(audio.count("pause1"), 1);
    EXPECT_TRUE(pm->pause);
    h.step(kFrame);
    EXPECT_FALSE(pm->pause);
}

TEST_F(PlayerManagerTest, TwoPlayerTouchesSplitAtTheMiddleLine) {
    load({.multiplayer = true});
    const int half = h.engine().input().screenHeight() / 2;
    struct Case {
        float y;
        bool first, second;
    };
    // The middle line belongs to neither player, as both comparisons are strict. The player with
    // first set owns the lower half, the other the upper half.
    for (Case c : {Case{100, true, false},
                   {static_cast<float>(half) - 0.5f, true, false},
                   {static_cast<float>(half), false, false},
                   {static_cast<float>(half) + 1, false, true}}) {
        SCOPED_TRACE(c.y);
        h.engine().input().pressFinger(3, {300, c.y});
        h.step(kFrame);
        Vec2 p;
        pm->first = true;
        h.log().clear();
        EXPECT_EQ(pm->checkForTap(p), c.first);
        // The log line holds two flags: whether the touch is above the middle, then whether the
        // asking player is the first.
        const std::string above = c.y > static_cast<float>(half) ? "True" : "False";
        EXPECT_TRUE(h.log().contains(above + " True"));
        pm->first = false;
        EXPECT_EQ(pm->checkForTap(p), c.second);
        EXPECT_TRUE(h.log().contains(above + " False"));
        if (c.second) {
            EXPECT_FLOAT_EQ(p.y, c.y);
        }
        // A touch that goes on is no new tap.
        h.engine().input().moveFinger(3, {300, c.y});
        h.step(kFrame);
        EXPECT_FALSE(pm->checkForTap(p));
        h.engine().input().releaseFinger(3, {300, c.y});
        // Lets the release pass before the next row presses the same finger again.
        h.step(kFrame, 2);
    }
    pm->first = true;
}

TEST_F(PlayerManagerTest, ForceLabelShowsTheSliderToOneDecimal) {
    load();
    struct Case {
        float value;
        const char* label;
    };
    // 2.75 is exact in binary and its half goes to the even digit, 2.8. The float 2.85f lies
    // slightly under 2.85, so it also shows 2.8.
    for (Case c : {Case{3.5f, "3.5"}, {4, "4"}, {2.75f, "2.8"}, {2.85f, "2.8"}, {3.449f, "3.4"}}) {
        force->setValue(c.value);
        pm->forceSliderValueChange();
        EXPECT_EQ(forceText->text, c.label) << c.value;
    }
}

TEST_F(PlayerManagerTest, TauntsAreRareAndComeFromTheWordTable) {
    resources.addTemplate("Effects/TextInGame", {"Taunt", [](SceneObject& o) { o.addComponent<TextMesh>(); }});
    // The template is registered before load() runs this, so the pointer being dereferenced is
    // there.
    configure = [this](Scene&, PlayerManager& p) { p.textInGame = *resources.getTemplate("Effects/TextInGame"); };
    load();
    player->transform().setPosition({1, 3, 0});
    for (int i = 0; i < 800; ++i) pm->Imprecation();
    std::vector<TextMesh*> taunts = h.scene().findComponents<TextMesh>();
    int count = 0;
    for (TextMesh* t : taunts) {
        // The scene has other text meshes, such as the life change label, which must not be
        // counted.
        if (t->object().name() != "Taunt") continue;
        ++count;
        // The recording links answer "string n" for entry n, so these texts show that entries 17
        // to 20 were asked for.
        EXPECT_TRUE(t->text == "string 17" || t->text == "string 18" || t->text == "string 19" ||
                    t->text == "string 20")
            << t->text;
        EXPECT_FLOAT_EQ(t->object().transform().position().y, player->transform().position().y);
        // The taunt appears nearer the middle than the player: 0.7 for a player at x = 1.
        EXPECT_NEAR(t->object().transform().position().x, 0.7f * player->transform().position().x, 1e-5);
    }
    // 800 calls at one in 80 give about 10; the wide bounds leave room for chance.
    EXPECT_GT(count, 2);
    EXPECT_LT(count, 25);  // about one in 80
}

TEST_F(PlayerManagerTest, PlayerLookSevenShowsTheSaw) {
    profile->setInt("Player", 7);
    SceneObject* saw = nullptr;
    configure = [&](Scene& s, PlayerManager& p) {
        saw = &s.createObject("saw");
        // Starts hidden, so that finding it active proves the run's start turned it on.
        saw->setActive(false);
        p.saw = saw;
    };
    load();
    EXPECT_TRUE(saw->activeSelf());
}

}  // namespace
}  // namespace gloom
