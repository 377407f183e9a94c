/*
 * Tests the superpower button in a whole run, from its icon and lock through the effects to the
 * recharge. The look saved in the profile decides which power a press starts, so build writes it
 * before loading the run. A press reaches the manager through the button's listener, and the tests
 * then read the manager's flags and the state of ghosts, hazards, camera and time scale. Durations
 * are counted in real seconds, which wait and the frame steps advance even when the run is slowed
 * or paused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CameraFollow.h"
#include "core/MagnetAttraction.h"
#include "core/PlayerManagerTest.h"
#include "core/RunEffects.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "world/FallingObj.h"
#include "world/GhostManager.h"
#include "world/HElectify.h"
#include "world/SuperpowerManager.h"

namespace gloom {
namespace {

using test::RunWorld;

constexpr float kFrame = 1.0f / 64;  // real seconds, exact in binary so that sums of frames are exact

// Each call makes a new sprite, so finding one of these on the button shows that it came from the
// matching slot and not from a lookalike.
SpriteRef icon(int i) {
    auto s = std::make_shared<Sprite>();
    s->name = "icon" + std::to_string(i);
    return s;
}

// Icons for the looks 1 to 7 of `count` looks; the others have none.
std::vector<SpriteRef> icons(int count) {
    // All slots start empty. The loop also stops at count, so a short list simply ends early, and
    // a look past its end has no slot at all.
    std::vector<SpriteRef> out(static_cast<std::size_t>(count));
    for (int i = 1; i <= 7 && i < count; ++i) out[static_cast<std::size_t>(i)] = icon(i);
    return out;
}

// The run with its superpower button: the button's own filled image and control, the icon, the
// second image, the repulsion effect on the player, the camera's follower and two ghosts beside a
// deadly brick.
class SuperpowerTest : public ::testing::Test, public RunWorld {
protected:
    // These pointers belong to the run loaded last. build sets them again, so a test that builds
    // in a loop must not keep old copies.
    SuperpowerManager* manager = nullptr;
    Button* button = nullptr;
    UiImage* fill = nullptr;
    UiImage* sprite = nullptr;
    UiImage* exa = nullptr;
    ParticleSystem* repulsion = nullptr;
    CameraFollow* follow = nullptr;
    // Goes up once for each "Changed" object made from a ghost's template. Nothing resets it
    // between builds.
    int changed = 0;

    void build(int look, int iconCount = 11) {
        // Must come before load, since the manager takes its look from the saved value.
        profile->setInt("Player", look);
        // Stored as a member and run from load, so it takes iconCount by value. All scene objects
        // of a test's run are added here, before the first frame.
        configure = [this, iconCount](Scene& s, PlayerManager&) {
            follow = &camera->object().addComponent<CameraFollow>();
            follow->target = *player;
            SceneObject& root = s.createObject("button");
            fill = &root.addComponent<UiImage>();
            fill->type = UiImage::Type::Filled;
            button = &root.addComponent<Button>();
            sprite = &root.createChild("sprite").addComponent<UiImage>();
            exa = &root.createChild("exa").addComponent<UiImage>();
            repulsion = &player->createChild("repulsion").addComponent<ParticleSystem>();
            // Keeps the effect silent at the start, so that isPlaying later tells whether the
            // power switched it on.
            repulsion->main.playOnAwake = false;
            manager = &root.addComponent<SuperpowerManager>();
            manager->sprite = sprite;
            manager->exa = exa;
            manager->repulsion = repulsion;
            manager->player = *player;
            manager->button = button;
            manager->superpowerSprites = icons(iconCount);
            // Captures the fixture rather than the manager, so the pointer is read at the time of
            // the press.
            button->onClick.addListener([this] { manager->activeSuperPower(); });
            for (float x : {-1.5f, 1.5f}) {
                SceneObject& ghost = s.createObject("Ghost");
                ghost.setTag("BrickDeath");
                ghost.transform().setPosition({x, 30, 0});
                ghost.addComponent<GhostManager>().elements = {
                    Template{"Changed", [this](SceneObject&) { ++changed; }}};
            }
            // Carries the same tag as the ghosts but no GhostManager, so a power that went by the
            // tag alone would hit it too.
            SceneObject& brick = s.createObject("DeadlyBrick");
            brick.setTag("BrickDeath");
            brick.transform().setPosition({0, 30, 0});
        };
        load();
    }
    // Splits the real time into 1/64 s frames, so that timers and movement run as in play instead
    // of in one large step.
    void wait(float realSeconds) { h.stepSeconds(realSeconds, kFrame); }
};

TEST_F(SuperpowerTest, TheButtonShowsTheLooksIconOrHidesOrLocks) {
    struct Case {
        int look;
        int icons;
        bool shown;
        bool interactable;
    };
    // With 11 slots, 0, 8, 9 and 10 are empty, which hides the button. With 8 slots the last index
    // is 7, so look 8 has no slot, which shows the button but locks it.
    const Case cases[] = {
        {0, 11, false, true},                                            // look 0 has no superpower icon: no button
        {9, 11, false, true},                                            // nor has look 9
        {3, 11, true, true},  {7, 11, true, true}, {8, 8, true, false},  // past the end of the icons: shown but locked
    };
    for (const Case& c : cases) {
        build(c.look, c.icons);
        EXPECT_EQ(manager->i, c.look);
        EXPECT_EQ(manager->enabled(), c.shown) << c.look;
        EXPECT_EQ(fill->enabled(), c.shown) << c.look;
        EXPECT_EQ(sprite->enabled(), c.shown) << c.look;
        EXPECT_EQ(exa->enabled(), c.shown) << c.look;
        EXPECT_EQ(button->interactable, c.interactable) << c.look;
        // Look 8 with 8 icons must not get here, because the index would lie past the end of the
        // vector.
        if (c.shown && c.look < c.icons) {
            EXPECT_EQ(sprite->sprite, manager->superpowerSprites[static_cast<std::size_t>(c.look)]) << c.look;
        }
    }
}

TEST_F(SuperpowerTest, TheRechargeTakesThirtyFiveSecondsOfRealTime) {
    build(6);
    h.step(kFrame);  // the press counts the frame it comes in
    EXPECT_TRUE(button->press());
    EXPECT_EQ(pm->counters[1], 27);
    EXPECT_FALSE(button->interactable);
    EXPECT_FLOAT_EQ(fill->fillAmount(), kFrame / 35);
    EXPECT_FALSE(button->press());  // locked: nothing happens
    EXPECT_EQ(pm->counters[1], 27);
    h.engine().time().setTimeScale(0);  // a paused run does not hold the recharge back
    // The press has already counted one frame. 17 * 64 + 31 = 1119 more make 1120, and 1120 / 64 =
    // 17.5 s, half of the 35.
    h.step(kFrame, 64 * 17 + 31);       // 17.5 s
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    // Another 1056 frames bring the total to 2176, exactly 34 s. One full second is left, which is
    // still too much to unlock.
    h.step(kFrame, 64 * 16 + 32);  // 34 s: r = 100
    EXPECT_FLOAT_EQ(fill->fillAmount(), 34.0f / 35);
    EXPECT_FALSE(button->interactable);
    h.step(kFrame);  // 34.016 s: r = 98
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(button->press());
    // 27 + 7 shows that the second press really ran the power again, where the locked press above
    // left the count alone.
    EXPECT_EQ(pm->counters[1], 34);
}

TEST_F(SuperpowerTest, TheButtonIsReadyOnceLessThanASecondIsLeft) {
    struct Case {
        float elapsed;
        bool ready;
    };
    // At 34 exactly one second is left and the button stays locked; at 34.01 only 0.99 is left and
    // it opens. Times beyond 35 stay ready.
    const Case cases[] = {{0, false}, {20, false}, {34, false}, {34.01f, true}, {34.5f, true}, {35, true}, {36, true}};
    for (const Case& c : cases) EXPECT_EQ(SuperpowerManager::rechargeReady(c.elapsed), c.ready) << c.elapsed;
}

TEST_F(SuperpowerTest, TimedSuperpowersLastTheirRealTime) {
    struct Case {
        int look;
        float seconds;
        // A pointer to member, so that one loop can check a different flag for each look.
        bool SuperpowerManager::*flag;
    };
    const Case cases[] = {
        {1, 13, &SuperpowerManager::ghostRepulsion},
        {3, 15, &SuperpowerManager::freeze},
        {5, 15, &SuperpowerManager::attraction},
    };
    for (const Case& c : cases) {
        build(c.look);
        button->press();
        EXPECT_TRUE(manager->*c.flag) << c.look;
        EXPECT_EQ(repulsion->isPlaying(), c.look == 1) << c.look;
        h.engine().time().setTimeScale(0.5f);  // slower scaled time does not stretch them
        // The two waits stop 0.1 s before and 0.1 s after the end, which leaves room for several
        // frames of 1/64 s on either side.
        wait(c.seconds - 0.1f);
        EXPECT_TRUE(manager->*c.flag) << c.look;
        wait(0.2f);
        EXPECT_FALSE(manager->*c.flag) << c.look;
        EXPECT_FALSE(button->interactable) << c.look;  // the recharge goes on
    }
}

TEST_F(SuperpowerTest, FreezeStopsGhostsAndHazardsAndTintsThemIcy) {
    build(3);
    SceneObject* ghost = h.scene().find("Ghost");
    SceneObject* brick = h.scene().find("DeadlyBrick");
    auto& look = brick->addComponent<SpriteRenderer>();
    // Not white on purpose: the frost has to multiply the colour already there, and a tint that
    // merely replaced it would pass unnoticed on white.
    look.color = {1, 0.5f, 0.5f, 1};
    SceneObject& wallObject = h.scene().createObject("wall");
    wallObject.addComponent<Collider2D>().setBox({1, 0.05f});
    auto& wall = wallObject.addComponent<HElectify>();
    SceneObject& thunder = wallObject.createChild("thunder");
    wall.thunder = &thunder.addComponent<ParticleSystem>();
    SceneObject& platform = h.scene().createObject("falling");
    platform.transform().setPosition({2, 20, 0});
    auto& fall = platform.addComponent<Rigidbody2D>();
    fall.setVelocity({0, -1});
    platform.addComponent<FallingObj>();
    // One frame before the press lets the wall switch on, so that its going dark later is a real
    // change.
    h.step(kFrame);
    ASSERT_TRUE(wall.isOn());

    button->press();
    // The position is taken only after this frame, once the freeze has had a chance to act.
    h.step(kFrame);
    const Vec3 ghostAt = ghost->transform().position();
    wait(2);
    EXPECT_EQ(ghost->transform().position(), ghostAt);  // the ghost hangs still
    EXPECT_EQ(fall.gravityScale(), 0);                  // the platform no longer falls
    EXPECT_EQ(fall.velocity(), (Vec2{0, 0}));
    EXPECT_FALSE(wall.isOn());  // the wall went dark
    EXPECT_EQ(look.color,
              (Color{1 * RunEffects::kFrost.r, 0.5f * RunEffects::kFrost.g, 0.5f * RunEffects::kFrost.b, 1}));
    wait(6);
    EXPECT_FALSE(wall.isOn());  // and its clock stands still

    // 2 + 6 + 7.2 = 15.2 s since the frame after the press, just past the 15 s of the freeze.
    wait(7.2f);  // 15 s of real time have passed
    EXPECT_FALSE(manager->freeze);
    // Compared exactly, so the old colour has to come back without any rounding left over from the
    // tint.
    EXPECT_EQ(look.color, (Color{1, 0.5f, 0.5f, 1}));  // the frost is gone
    wait(1);
    EXPECT_NE(ghost->transform().position(), ghostAt);  // the ghost chases again
    EXPECT_EQ(fall.gravityScale(), 1);                  // and the platform falls as before
}

TEST_F(SuperpowerTest, RepelledGhostsBackAwayAndAttractedPickupsFlyToTheBlob) {
    build(1);
    SceneObject* ghost = h.scene().find("Ghost");
    // Measures afresh on each call, so before and after are snapshots to compare later distances
    // with.
    const auto gap = [&] { return distance(ghost->transform().position(), player->transform().position()); };
    h.step(kFrame);
    const float before = gap();
    button->press();
    wait(2);
    EXPECT_GT(gap(), before + 1);  // pushed away instead of chasing
    EXPECT_TRUE(repulsion->isPlaying());
    // Together with the 2 s above this makes 13.2 s, just past the 13 s of the repulsion.
    wait(11.2f);
    EXPECT_FALSE(manager->ghostRepulsion);
    EXPECT_FALSE(repulsion->isEmitting());
    const float after = gap();
    wait(1);
    EXPECT_LT(gap(), after);  // chasing again

    // A second run of its own, because the look is read at load and the attraction belongs to look
    // 5.
    RunWorld attracted;
    SceneObject* key = nullptr;
    SuperpowerManager* power = nullptr;
    attracted.profile->setInt("Player", 5);
    attracted.configure = [&](Scene& s, PlayerManager&) {
        key = &s.createObject("key");
        key->setTag("Key");
        key->transform().setPosition({1, 3, 0});
        key->addComponent<MagnetAttraction>();
        // Has no button, images or effect attached; the attraction works without them, and the
        // test calls activeSuperPower directly.
        power = &s.createObject("button").addComponent<SuperpowerManager>();
        power->superpowerSprites = icons(11);
        power->player = *attracted.player;
    };
    attracted.load();
    attracted.h.step(kFrame);
    const Vec3 start = key->transform().position();
    // A second without the power first, so that the later approach can only come from the
    // attraction.
    attracted.h.stepSeconds(1, kFrame);
    EXPECT_EQ(key->transform().position(), start);  // no magnet, no attraction: it stays
    power->activeSuperPower();
    attracted.h.stepSeconds(1, kFrame);
    EXPECT_LT(distance(key->transform().position(), attracted.player->transform().position()),
              distance(start, attracted.player->transform().position()) - 1);
}

TEST_F(SuperpowerTest, JumpAheadMovesTheBlobTwentyUnitsUp) {
    build(2);
    // Away from x = 0, so that a jump that reset the sideways position would show.
    placePlayer({0.5f, 3});
    h.step(kFrame);
    const Vec3 before = player->transform().position();
    button->press();
    h.step(kFrame);
    EXPECT_NEAR(player->transform().position().y, before.y + 20, 0.05f);
    EXPECT_NEAR(player->transform().position().x, before.x, 0.05f);
    // The physics body keeps a position of its own, which has to move along with the transform.
    // The tolerance covers the ordinary movement of one frame.
    EXPECT_NEAR(body->position().y, before.y + 20, 0.05f);
}

TEST_F(SuperpowerTest, GhostChangeTurnsEveryGhostAndLeavesOtherDeadlyThings) {
    build(4);
    button->press();
    h.step(kFrame);
    // Each of the two ghosts has a single template to turn into, so two changes mean that each
    // turned exactly once.
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(countNamed("Ghost"), 0);
    EXPECT_EQ(countNamed("DeadlyBrick"), 1);
}

TEST_F(SuperpowerTest, ExplosionsAddSevenAndLifeOnce) {
    build(6);
    pm->hp = 0.9f;
    button->press();
    EXPECT_EQ(pm->counters[1], 27);
    // One press adds 0.02 life and 7 explosions to the 20 there before. A power applied twice
    // would give 0.94 and 34.
    EXPECT_FLOAT_EQ(pm->hp, 0.92f);
}

TEST_F(SuperpowerTest, SlowMotionHalvesTimeAndZoomsForFifteenRealSeconds) {
    build(7);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), PlayerManager::TIME);
    button->press();
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3);
    EXPECT_TRUE(follow->moveEverywhere);
    EXPECT_FLOAT_EQ(follow->smoothSpeed, 2);
    wait(5);
    pm->callPauseTrigger(false);  // a pause closed during the slow motion comes back to it
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0.5f);
    pm->callPauseTrigger(true);  // paused again until after the slow motion's end
    // 5 + 9.9 = 14.9 s, just before the end, and the next wait goes to 15.1 s. The slow motion
    // thus runs out while the run is paused: the camera settings go back at once, but the time
    // scale must stay 0 until the pause closes.
    wait(9.9f);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0);
    wait(0.2f);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0);  // the paused run stays paused
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    EXPECT_FALSE(follow->moveEverywhere);
    EXPECT_FLOAT_EQ(follow->smoothSpeed, 35);
    pm->callPauseTrigger(false);
    // Closing the pause now gives the normal scale and not the 0.5 in force when the pause began.
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 1.3f);
}

TEST_F(SuperpowerTest, SlowMotionEndsOnTheTwoPlayerTimeScale) {
    build(7);
    // Set after the run has loaded, so the manager must look at this field no earlier than the
    // press to end on the right scale.
    pm->multiplayer = true;
    button->press();
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0.5f);
    wait(15.1f);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), PlayerManager::MULTIPLAYER_TIME);
}

TEST_F(SuperpowerTest, ALookWithoutASuperpowerStillRecharges) {
    build(8, 8);  // the locked button of a look past the icons, pressed anyway
    const int explosions = pm->counters[1];
    // Called directly, because a locked button ignores its press and would never reach the
    // manager.
    manager->activeSuperPower();
    EXPECT_EQ(pm->counters[1], explosions);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(manager->recharging());
    // Leaves 0.5 s of the 35, less than the one second at which the button unlocks.
    wait(34.5f);
    EXPECT_TRUE(button->interactable);
}

}  // namespace
}  // namespace gloom
