/*
 * A ghost chases the object tagged "Arm", pays out a close call, and disappears when it leaves the
 * view after being seen or shortly after it meets the finish. The fixture builds a camera, a
 * player and a ghost and runs one frame. Tests then move these objects between steps and read the
 * ghost's position, angle and flags. The saved MaxHeight feeds the speed chosen at the start, so
 * it must be set before build(), while a speed forced by a test must be set after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/PlayerManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/services/ProfileStore.h"
#include "support/SceneHarness.h"
#include "world/GhostManager.h"

namespace gloom {
namespace {

// At 1 unit per second this is 0.02 units per frame, so ten frames cover 0.2.
constexpr float kFrame = 1.0f / 50;

struct GhostFixture : ::testing::Test {
    // This must stay ahead of the profile, whose initialiser uses the harness's log; members are
    // built in the order they are declared.
    test::SceneHarness harness;
    std::unique_ptr<ProfileStore> profile = ProfileStore::open(":memory:", harness.log());
    SceneObject* camera = nullptr;
    SceneObject* player = nullptr;
    SceneObject* thugText = nullptr;
    // A Ref can be tested after the object is gone, which is how removal is checked. The plain
    // pointer to the component may be used only while this still holds.
    Ref<SceneObject> ghostObject;
    GhostManager* ghost = nullptr;

    void SetUp() override {
        harness.engine().provide(*profile);
        profile->setFloat("MaxHeight", 10);  // full speed: 1 unit per second
    }

    // The camera looks at `cameraAt`; the player (the only "Arm") stands at `playerAt`.
    void build(Vec3 ghostAt, Vec3 playerAt, Vec3 cameraAt, bool triggeredByView = false) {
        harness.load([=, this](Scene& s) {
            camera = &s.createObject("Main Camera");
            camera->setTag("MainCamera");
            camera->transform().setPosition(cameraAt);
            camera->addComponent<Camera>();
            player = &s.createObject("Player");
            player->setTag("Arm");
            player->transform().setPosition(playerAt);
            auto& manager = player->addComponent<PlayerManager>();
            manager.setEnabled(false);  // only its close-call flourish is used
            thugText = &s.createObject("thugText");
            // It starts switched off, so finding it active proves that the flourish ran. A test
            // that looks for a second one must switch it off again first.
            thugText->setActive(false);
            manager.thugText = *thugText;
            ghostObject = s.createObject("Ghost");
            ghostObject->setTag("BrickDeath");
            ghostObject->transform().setPosition(ghostAt);
            auto sprite = std::make_shared<Sprite>();
            sprite->width = sprite->height = 50;  // half a unit square
            ghostObject->addComponent<SpriteRenderer>(sprite);
            ghostObject->addComponent<Collider2D>().setTrigger(true);
            ghost = &ghostObject->addComponent<GhostManager>();
            ghost->triggeredByView = triggeredByView;
        });
        // The ghost's start runs in this frame and it may already drift a little. Tests that need
        // an exact place set the position again, and others measure from at() taken after build().
        harness.step(kFrame);
    }
    Vec3 at() const { return ghostObject->transform().position(); }
    float angle() const { return ghostObject->transform().eulerAngles().z; }
};

TEST(GhostSpeed, SlowerForProfilesThatNeverPassedThreeUnits) {
    // Up to and including 3 the speed is height / 4.5 + 0.6, and above 3 it is a flat 1. The two
    // do not meet at the limit: 3 gives 1.2667 and 3.01 gives 1.
    EXPECT_FLOAT_EQ(GhostManager::baseSpeed(3), 3 / 4.5f + 0.6f);
    EXPECT_NEAR(GhostManager::baseSpeed(3), 1.2667f, 1e-4f);
    EXPECT_FLOAT_EQ(GhostManager::baseSpeed(3.01f), 1);
    EXPECT_FLOAT_EQ(GhostManager::baseSpeed(0), 0.6f);
    EXPECT_FLOAT_EQ(GhostManager::baseSpeed(500), 1);
}

TEST_F(GhostFixture, StartChoosesTheArmAndTheSpeedTimesTheMultiplier) {
    // This replaces the 10 written by SetUp: 1.5 / 4.5 + 0.6 is about 0.933.
    profile->setFloat("MaxHeight", 1.5f);
    build({0, 0, 0}, {0, 3, 0}, {});
    EXPECT_EQ(ghost->player.get(), player);
    EXPECT_FLOAT_EQ(ghost->speed, 1.5f / 4.5f + 0.6f);

    test::SceneHarness other;
    auto store = ProfileStore::open(":memory:", other.log());
    other.engine().provide(*store);
    GhostManager* doubled = nullptr;
    other.load([&](Scene& s) {
        s.createObject("Arm").setTag("Arm");
        doubled = &s.createObject("Ghost").addComponent<GhostManager>();
        doubled->multiplier = 2;
    });
    other.step(kFrame);
    EXPECT_FLOAT_EQ(doubled->speed, 1.2f);  // never climbed: 0.6 x 2
}

TEST_F(GhostFixture, DriftsStraightAtTheTargetAtItsSpeedTurnedToFaceIt) {
    struct Case {
        Vec3 player;
        float angle;
    };
    // The angles fit atan2(y, x) minus 90 degrees, as the sprite's up side is its front: right is
    // 0 - 90 = -90, left is 180 - 90 = 90, and below is -90 - 90 = -180, not +180.
    const Case cases[] = {
        {{0, 3, 0}, 0},      // above: up side already points at it
        {{3, 0, 0}, -90},    // right
        {{-3, 0, 0}, 90},    // left
        {{0, -3, 0}, -180},  // below
    };
    for (const Case& c : cases) {
        build({0, 0, 0}, c.player, {});
        EXPECT_FLOAT_EQ(angle(), c.angle) << c.player.x << "," << c.player.y;  // faced when it starts
        const Vec3 before = at();
        harness.step(kFrame, 10);
        const Vec3 moved = at() - before;
        EXPECT_NEAR(moved.length(), 10 * kFrame, 1e-4f);
        // This is the cross product of the path and the direction to the player, and it is zero
        // when both lie on one line. The player's position can serve as the direction because the
        // ghost starts at the origin.
        EXPECT_NEAR(moved.x * c.player.y - moved.y * c.player.x, 0, 1e-5f);  // straight at it
        EXPECT_FLOAT_EQ(angle(), c.angle);
    }
}

TEST_F(GhostFixture, LandsExactlyOnTheTargetAndOnItStaysAtMinusNinety) {
    // With no distance left there is no direction to face; -90 is what atan2(0, 0) = 0 gives once
    // 90 is taken off.
    build({0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {});  // starts on its target
    EXPECT_EQ(at(), (Vec3{0.5f, 0.5f, 0}));
    EXPECT_FLOAT_EQ(angle(), -90);
    // The gap of 0.01 is shorter than one frame's move of 0.02, so a ghost that did not stop at
    // the target would overshoot it.
    build({0, 0, 0}, {0, 0.01f, 0}, {});
    harness.step(kFrame);
    EXPECT_EQ(at(), player->transform().position());
    harness.step(kFrame);
    EXPECT_EQ(at(), player->transform().position());
    EXPECT_FLOAT_EQ(angle(), -90);
}

TEST_F(GhostFixture, CloseCallArmsBelowPointSixAndPaysOnceBeyondPointEight) {
    build({0, 0, 0}, {5, 0, 0}, {});
    ghost->speed = 0;  // the player moves, the ghost holds still
    // This undoes the drift of the first frame, so that x below is exactly the distance between
    // the two.
    ghostObject->transform().setPosition({});
    auto playerAt = [&](float x) {
        player->transform().setPosition({x, 0, 0});
        harness.step(kFrame);
    };
    playerAt(0.6f);  // exactly 0.6 does not arm it
    EXPECT_FALSE(ghost->thug);
    playerAt(0.81f);
    EXPECT_FALSE(thugText->activeSelf());

    // Two limits keep a player who hovers near one distance from being paid repeatedly: 0.59 arms
    // it, 0.75 changes nothing, and 0.81 pays and disarms. The later 0.85 pays nothing because the
    // distance has not gone below 0.6 again.
    playerAt(0.59f);
    EXPECT_TRUE(ghost->thug);
    playerAt(0.75f);  // still within 0.8: nothing yet
    EXPECT_TRUE(ghost->thug);
    EXPECT_FALSE(thugText->activeSelf());
    playerAt(0.81f);
    EXPECT_FALSE(ghost->thug);
    EXPECT_TRUE(thugText->activeSelf());  // the target's PlayerManager.thugLife()
    thugText->setActive(false);
    playerAt(1.5f);
    playerAt(0.85f);
    EXPECT_FALSE(thugText->activeSelf());  // once per pass
}

TEST_F(GhostFixture, NeverSeenIsNeverRemovedSeenThenOutOfViewIsRemoved) {
    build({0, 0, 0}, {0, 200, 0}, {0, 100, 0});  // the camera looks far away
    harness.step(kFrame, 100);
    ASSERT_TRUE(ghostObject);
    EXPECT_TRUE(ghost->neverSeen);
    // About 100 frames of 0.02 bring it some 2 units up, still far from the camera's view at
    // height 100.
    EXPECT_GT(at().y, 1.0f);  // an ordinary ghost moves unseen

    // Being seen once is what makes the ghost removable, so the camera has to visit it before it
    // looks away.
    camera->transform().setPosition(at());
    harness.step(kFrame);
    ASSERT_TRUE(ghostObject);
    EXPECT_FALSE(ghost->neverSeen);
    camera->transform().setPosition({0, -100, 0});
    harness.step(kFrame);
    EXPECT_FALSE(ghostObject);
}

TEST_F(GhostFixture, ViewWaitingGhostHoldsStillUntilFirstSeen) {
    build({0, 0, 0}, {0, 3, 0}, {0, 100, 0}, true);
    // In this one second an ordinary ghost would have moved a whole unit.
    harness.step(kFrame, 50);
    EXPECT_EQ(at(), (Vec3{0, 0, 0}));
    camera->transform().setPosition({});
    harness.step(kFrame, 10);
    // Ten frames at full speed make 0.2; the lower limit leaves room for the sighting to take
    // effect before the ghost moves.
    EXPECT_GT(at().y, 0.15f);
    EXPECT_FALSE(ghost->neverSeen);
    camera->transform().setPosition({0, 100, 0});
    harness.step(kFrame);
    EXPECT_FALSE(ghostObject);
}

TEST_F(GhostFixture, FinishLineKillsItAfterAFifthOfASecondOtherTagsDoNothing) {
    build({0, 0, 0}, {0, 3, 0}, {});
    SceneObject& brick = harness.scene().createObject("Brick");
    brick.setTag("Brick");
    Collider2D& brickCollider = brick.addComponent<Collider2D>();
    // The handler is called directly, so the result depends on the tag and not on where the
    // colliders are.
    ghost->onTriggerEnter(brickCollider);
    EXPECT_FALSE(ghost->death);
    EXPECT_FALSE(harness.log().contains("ghost death 1 "));

    SceneObject& finish = harness.scene().createObject("Finish");
    finish.setTag("Finish");
    Collider2D& finishCollider = finish.addComponent<Collider2D>();
    ghost->onTriggerEnter(finishCollider);
    EXPECT_TRUE(ghost->death);
    // The collider goes off at once, although the object itself stays for another 0.2 s.
    EXPECT_FALSE(ghostObject->getComponent<Collider2D>()->enabled());
    EXPECT_TRUE(harness.log().contains("ghost death 1 "));
    const Vec3 before = at();
    harness.step(kFrame, 9);  // 0.18 s: still there, still following while seen
    ASSERT_TRUE(ghostObject);
    EXPECT_GT(at().y, before.y);
    // Eleven frames make 0.22 s, just past the 0.2 s delay.
    harness.step(kFrame, 2);
    EXPECT_FALSE(ghostObject);
}

TEST_F(GhostFixture, ChangeLeavesOneElementInItsPlace) {
    build({1, 2, 0}, {0, 30, 0}, {0, 30, 0});
    ghostObject->transform().setPosition({1, 2, 0});
    // Both templates set the same tag, so one search finds whichever was chosen, and would find
    // two if both had been made.
    ghost->elements = {Template{"A", [](SceneObject& o) { o.setTag("Element"); }},
                       Template{"B", [](SceneObject& o) { o.setTag("Element"); }}};
    ghost->change();
    harness.step(kFrame);
    EXPECT_FALSE(ghostObject);
    const auto elements = harness.scene().findWithTag("Element");
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->transform().position(), (Vec3{1, 2, 0}));
}

}  // namespace
}  // namespace gloom
