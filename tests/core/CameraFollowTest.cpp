/*
 * Checks how the camera chases the player, and two components that depend on the camera:
 * background elements placed by the screen edges and a cloud drifting above the view. The
 * fixture's build() loads a camera and a player at given positions, plus optional extra objects.
 * Each step of kStep runs one physics step, so a test can compute the exact position after a
 * single move. The follow rule covers the fraction distance / smoothSpeed of the gap, at most all
 * of it.
 */
#include <gtest/gtest.h>

#include "core/BgElementManager.h"
#include "core/CameraFollow.h"
#include "core/RainbowCloud.h"
#include "platform/render/Camera.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

constexpr float kStep = 0.02f;  // one frame = exactly one physics step
constexpr float kHalfWidth = 5.0f * 1080.0f / 1920.0f;

struct CameraFixture : ::testing::Test {
    test::SceneHarness harness;
    SceneObject* cameraObject = nullptr;
    SceneObject* player = nullptr;
    CameraFollow* follow = nullptr;
    Camera* camera = nullptr;

    // The arguments are copied into the builder, so it does not depend on the caller's
    // temporaries. The extra objects come last, when the camera and player already exist.
    void build(Vec3 playerAt, Vec3 cameraAt = {}, std::function<void(Scene&)> more = {}) {
        harness.load([&, playerAt, cameraAt, more](Scene& s) {
            cameraObject = &s.createObject("Main Camera");
            cameraObject->setTag("MainCamera");
            cameraObject->transform().setPosition(cameraAt);
            camera = &cameraObject->addComponent<Camera>();
            follow = &cameraObject->addComponent<CameraFollow>();
            player = &s.createObject("Player");
            player->transform().setPosition(playerAt);
            follow->target = *player;
            if (more) more(s);
        });
    }
    Vec3 cam() const { return cameraObject->transform().position(); }
};

TEST_F(CameraFixture, AimFollowsHeightOnlyOrXWithinOneUnit) {
    build({});
    struct Case {
        bool everywhere;
        Vec3 player;
        Vec2 offset;
        Vec2 aim;
    };
    // Without moveEverywhere the player's x is ignored and y gains one unit. With it x is clamped
    // and y gains nothing, so the last row gives x 3 -> 1 and y -1 + 1.5 = 0.5.
    const Case cases[] = {
        {false, {1.5f, 2.0f}, {}, {0, 3.0f}},               // stays centred, one unit above
        {false, {1.5f, 2.0f}, {0.5f, 1.5f}, {0.5f, 4.5f}},  // plus the offset
        {true, {-2.0f, 2.0f}, {}, {-1.0f, 2.0f}},           // x kept within [-1, 1]
        {true, {0.4f, 7.0f}, {}, {0.4f, 7.0f}},
        {true, {3.0f, -1.0f}, {0, 1.5f}, {1.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        follow->moveEverywhere = c.everywhere;
        follow->offset = c.offset;
        EXPECT_EQ(follow->aim(c.player), c.aim) << c.everywhere << " " << c.player.x;
    }
}

TEST_F(CameraFixture, StepClosesTheGapByDistanceOverSpeed) {
    build({1.5f, 2.5f}, {0, 0, -10});
    harness.step(kStep);  // aim (0, 3.5), 3.5 away: one tenth of it
    // 3.5 / 35 = 0.1 of the gap of 3.5 makes 0.35.
    EXPECT_FLOAT_EQ(cam().x, 0.0f);
    EXPECT_FLOAT_EQ(cam().y, 0.35f);
    // The camera started at z = -10, so the step also puts it on z = 0.
    EXPECT_EQ(cam().z, 0.0f);
}

TEST_F(CameraFixture, FarBehindJumpsOntoTheAim) {
    // The aim is 50 away and 50 / 35 is above 1, so the fraction must be capped or the camera
    // would overshoot.
    build({0, 49}, {});
    harness.step(kStep);
    EXPECT_FLOAT_EQ(cam().y, 50.0f);
}

TEST_F(CameraFixture, FreeFollowAimsAtClampedX) {
    build({-2.0f, 0}, {});
    follow->moveEverywhere = true;
    // The clamped aim is (-1, 0), exactly 1 away: the fraction is 1 / 1 and the camera arrives in
    // one step.
    follow->smoothSpeed = 1.0f;  // a gap of 1 or more closes at once
    harness.step(kStep);
    EXPECT_FLOAT_EQ(cam().x, -1.0f);
    EXPECT_FLOAT_EQ(cam().y, 0.0f);
}

TEST_F(CameraFixture, ZoomAndFollowHalvesAUnitGapPerStep) {
    build({0.5f, 0}, {-0.5f, 0});  // free aim (0.5, 0): 1 unit away
    // Has to set free movement as well as the zoom, otherwise the aim would be at x = 0 and one
    // unit up.
    follow->zoomAndFollow(true);
    EXPECT_EQ(camera->orthographicSize, 3.0f);
    EXPECT_TRUE(follow->moveEverywhere);
    harness.step(kStep);
    // The gap is 1 and the speed 2, so half of it is covered: -0.5 + 0.5 = 0.
    EXPECT_FLOAT_EQ(cam().x, 0.0f);  // half of 1 / 2
    // Switching off must restore all three settings, or the normal follow would stay zoomed or too
    // fast.
    follow->zoomAndFollow(false);
    EXPECT_EQ(camera->orthographicSize, 5.0f);
    EXPECT_EQ(follow->smoothSpeed, 35.0f);
    EXPECT_FALSE(follow->moveEverywhere);
}

TEST_F(CameraFixture, MissingTargetLeavesTheCameraStill) {
    build({0, 10}, {0, 2});
    // Removed before the first step, so the follower never sees a target; the aim would otherwise
    // have been at y = 11.
    player->destroyImmediate();
    harness.step(kStep, 5);
    EXPECT_EQ(cam(), (Vec3{0, 2, 0}));
}

TEST_F(CameraFixture, StartTakesTheBottomCorners) {
    // A player at y = -1 puts the aim at 0, where the camera already is, so the corners are those
    // of a view centred on the origin.
    build({0, -1}, {0, 0});
    harness.step(kStep);
    EXPECT_FLOAT_EQ(follow->l.x, -kHalfWidth);
    EXPECT_FLOAT_EQ(follow->l.y, -5.0f);
    EXPECT_FLOAT_EQ(follow->r.x, kHalfWidth);
    EXPECT_FLOAT_EQ(follow->r.y, -5.0f);
}

TEST_F(CameraFixture, BackgroundElementsSitInsideTheEdges) {
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    build({0, 0}, {}, [&](Scene& s) {
        left = &s.createObject("l");
        left->transform().setPosition({0, 3, 2});
        right = &s.createObject("r");
        right->transform().setPosition({0, -4, 2});
        auto& manager = s.createObject("BgElementManager").addComponent<BgElementManager>();
        manager.l = *left;
        manager.r = *right;
    });
    harness.step(kStep);
    // Only x is set, 1.4 inside the edge: -2.8125 + 1.4 = -1.4125. The height and depth given
    // above are kept.
    EXPECT_EQ(left->transform().position(), (Vec3{-kHalfWidth + 1.4f, 3, 2}));
    EXPECT_EQ(right->transform().position(), (Vec3{kHalfWidth - 1.4f, -4, 2}));
}

TEST_F(CameraFixture, RainbowCloudLeavesItsParentAndDriftsAboveTheCamera) {
    SceneObject* cloud = nullptr;
    RainbowCloud* rainbow = nullptr;
    // The aim is again y = 0, so the camera stands still and the cloud's goal stays at 4.5.
    build({0, -1}, {0, 0}, [&](Scene& s) {
        SceneObject& holder = s.createObject("holder");
        holder.transform().setPosition({1, 1, 0});
        cloud = &holder.createChild("cloud");
        cloud->transform().setLocalPosition({1, -20, 3});
        rainbow = &cloud->addComponent<RainbowCloud>();
    });
    harness.step(0.0f);  // start only
    EXPECT_EQ(cloud->transform().parent(), nullptr);
    // The world position survives leaving the parent: (1, 1, 0) + (1, -20, 3) = (2, -19, 3).
    EXPECT_EQ(cloud->transform().position(), (Vec3{2, -19, 3}));
    // The test assigns no target, so the cloud has to find the camera itself.
    EXPECT_EQ(rainbow->target.get(), cameraObject);
    for (int i = 0; i < 20; ++i) {
        // Read before the step, because the move is computed from the gap at the start of it.
        const float before = cloud->transform().position().y;
        harness.step(kStep);
        const float gap = cameraObject->transform().position().y + 4.5f - before;
        const float moved = cloud->transform().position().y - before;
        EXPECT_GE(rainbow->smoothSpeed, 30.0f);
        EXPECT_LE(rainbow->smoothSpeed, 49.0f);
        // The same rule as the camera's, using whatever speed the cloud has. The first gap is
        // 23.5, so at speed 30 it moves 23.5 * 23.5 / 30, about 18.4.
        EXPECT_NEAR(moved, gap * gap / rainbow->smoothSpeed, 1e-3f);
    }
    EXPECT_EQ(cloud->transform().position().x, 2.0f);
    EXPECT_EQ(cloud->transform().position().z, 3.0f);
}

}  // namespace
}  // namespace gloom
