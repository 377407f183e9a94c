#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/JumpGeometry.h"
#include "core/PullAndRelease.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Polygon2D.h"
#include "platform/physics/SoftBody.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

using test::SceneHarness;

constexpr float kMass = 0.8f;

// The player's object with its blob and jump control, in an empty world (no gravity) or on a floor.
struct JumpScene {
    SceneHarness h;
    SoftBody* blob = nullptr;
    PullAndRelease* pull = nullptr;

    struct Options {
        float radius = 0.5f;  // a roomy blob for the geometry cases; 0 keeps the game's
        bool gravity = false;
        bool room = false;
        Vec2 at{0, 0};
    };

    explicit JumpScene(Options o) : JumpScene(o, nullptr) {}
    JumpScene() : JumpScene(Options{}) {}
    JumpScene(Options o, ProfileStore* profile) {
        if (profile) h.engine().provide(*profile);
        h.load([&](Scene& s) {
            if (!o.gravity) s.system<PhysicsWorld>().setGravity({0, 0});
            if (o.room) {
                auto box = [&](Vec2 at, Vec2 size) {
                    SceneObject& b = s.createObject("Wall");
                    b.transform().setPosition({at.x, at.y, 0});
                    b.addComponent<Collider2D>().setBox(size);
                };
                box({0, -0.5f}, {10, 1});
                box({-3.5f, 5}, {1, 12});
                box({3.5f, 5}, {1, 12});
                box({0, 10.5f}, {10, 1});
            }
            SceneObject& player = s.createObject("Player");
            player.setTag("Arm");
            player.transform().setPosition({o.at.x, o.at.y, 0});
            blob = &player.addComponent<SoftBody>();
            if (o.radius > 0) blob->radius = o.radius;  // 0: the game's size
            blob->setMass(kMass);
            blob->setMaterial(std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.8f, 0.3f}));
            pull = &player.addComponent<PullAndRelease>();
        });
    }

    void tapAt(Vec2 world) {
        pull->inputPos = world;  // screen = world: no camera in these scenes
        pull->Tap();
    }
    // Taps, lets the pull hold for its step, then lets the push act for one step.
    Vec2 jump(Vec2 world) {
        tapAt(world);
        h.step(0.02f);
        h.step(0.02f);
        return blob->velocity();
    }
};

// The speed a push gives: the force acts twice (on the body and at the grabbed point) for one step.
float pushSpeed(float force, float multiplier, float distance) {
    return 2 * multiplier * force / std::pow(std::max(distance, 0.5f), 0.6f) * 0.02f / kMass;
}

TEST(PullAndRelease, TheFirstReleaseClampsTheForceTo40AndKeepsIt) {
    JumpScene s;
    ASSERT_EQ(s.pull->force, 200.0f);
    Vec2 v = s.jump({0, -2});
    EXPECT_EQ(s.pull->force, 40.0f);
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    EXPECT_NEAR(v.y, pushSpeed(40, 3.6f, 2), 1e-3f);  // up, away from the tap below
    // A second jump from rest, tapped the same way, gets the same push.
    s.blob->setVelocity({});
    s.blob->setPosition({0, 0});
    Vec2 again = s.jump({0, -2});
    EXPECT_NEAR(again.y, v.y, 1e-3f);
}

TEST(PullAndRelease, NearTapsPushAsHardAsHalfAUnitAway) {
    struct Case {
        float distance;
        float want;
    } cases[] = {{0.3f, pushSpeed(40, 3.6f, 0.5f)},
                 {0.5f, pushSpeed(40, 3.6f, 0.5f)},
                 {1.0f, pushSpeed(40, 3.6f, 1)},
                 {4.0f, pushSpeed(40, 3.6f, 4)}};
    for (const Case& c : cases) {
        JumpScene s({.radius = 0});  // the game's blob: 0.3 units from its centre is outside it
        Vec2 v = s.jump({-c.distance, 0});
        EXPECT_NEAR(v.x, c.want, 1e-3f) << c.distance;
        EXPECT_NEAR(v.y, 0.0f, 1e-3f) << c.distance;
    }
    EXPECT_NEAR(pushSpeed(40, 3.6f, 0.5f) / pushSpeed(40, 3.6f, 1), std::pow(0.5f, -0.6f), 1e-4f);
}

TEST(PullAndRelease, AFarTapIsPulledInToTenUnitsAlongTheSameLine) {
    JumpScene s;
    s.tapAt({0, -30});
    const Vec2 grabbed = s.blob->localToWorld(s.blob->baseShape().vertex(s.pull->pmIndex));
    EXPECT_NEAR(grabbed.y, -s.blob->baseShape().vertex(12).length(), 1e-4f);  // the bottom point
    EXPECT_NEAR(s.pull->mousePosInWorld.x, grabbed.x, 1e-4f);
    EXPECT_NEAR(s.pull->mousePosInWorld.y, grabbed.y - 10, 1e-4f);
    EXPECT_FLOAT_EQ(s.pull->pullBackDistance, 100);
    s.h.step(0.02f, 2);
    EXPECT_NEAR(s.blob->velocity().y, pushSpeed(40, 3.6f, 10 - grabbed.y), 1e-3f);
}

TEST(PullAndRelease, ConeModeMovesATapSixtyDegreesOffTheNormalOntoTheConeEdge) {
    JumpScene s;
    s.pull->rotate = false;
    const SoftBodyShape& shape = s.blob->baseShape();
    const int top = 4;  // on the +y axis
    const Vec2 g = s.blob->localToWorld(shape.vertex(top));
    const Vec2 tap = g + jump::rotate({0, 0.1f}, -60);  // 60 degrees clockwise of straight up
    s.tapAt(tap);
    ASSERT_EQ(s.pull->pmIndex, top);
    const Vec2 normal = s.blob->localToWorldDirection(jump::vertexNormal(shape.vertices(), top, shape.winding()));
    EXPECT_NEAR(jump::angleBetween(normal, {0, 1}), 0.0f, 1e-3f);  // outward
    const Vec2 t = s.pull->mousePosInWorld - g;
    EXPECT_NEAR(jump::angleBetween(normal, t), 45.0f, 1e-3f);
    EXPECT_LT(cross(normal, t), 0);  // on the tap's side
    EXPECT_NEAR(t.length(), 0.1f * std::cos(15 * kDegToRad), 1e-4f);
    EXPECT_FLOAT_EQ(s.blob->angle(), 0.0f);  // the cone mode does not turn the blob
}

TEST(PullAndRelease, RotateModeTurnsTheBlobTowardTheTap) {
    JumpScene s;
    const Vec2 tap{3, 0.6f};
    const int index = s.blob->closestEdgePointMass(tap);
    const Vec2 g = s.blob->localToWorld(s.blob->baseShape().vertex(index));
    const float step = jump::rotateStep(tap - s.blob->position(), g - s.blob->position(), 2, 0.02f);
    s.tapAt(tap);
    EXPECT_NE(step, 0.0f);
    EXPECT_NEAR(s.blob->angle(), -step, 1e-4f);
}

TEST(PullAndRelease, TwoTapsInOneStepMakeOneJumpAndTheHeldStepKeepsTheBlobStill) {
    JumpScene s({.gravity = true, .at = {0, 5}});
    s.h.step(0.02f, 10);  // falling
    const Vec2 before = s.blob->position();
    s.tapAt({0, 3});
    EXPECT_TRUE(s.pull->pulling);
    EXPECT_TRUE(s.blob->isKinematic());
    s.tapAt({-2, 5});  // dropped
    EXPECT_FALSE(s.pull->tap);
    int taps = 0;
    for (const LogLine& l : s.h.log().lines()) taps += l.text == "Tap " ? 1 : 0;
    EXPECT_EQ(taps, 1);
    s.h.step(0.02f);  // the held step, then the release
    EXPECT_NEAR(distance(s.blob->position(), before), 0.0f, 1e-5f);
    EXPECT_FALSE(s.pull->pulling);
    EXPECT_FALSE(s.blob->isKinematic());
    s.h.step(0.02f);
    const float dist = distance(s.pull->mousePosInWorld, before);
    EXPECT_NEAR(s.blob->velocity().x, 0.0f, 1e-3f);  // straight up: only the first tap counted
    EXPECT_NEAR(s.blob->velocity().y, pushSpeed(40, 3.6f, dist) - 9.81f * 0.02f, 2e-3f);
}

TEST(PullAndRelease, ATapInsideTheBlobOrAPausedRunGivesNoPush) {
    {
        JumpScene s;
        Vec2 v = s.jump({0.05f, 0.1f});
        EXPECT_LT(v.length(), 1e-5f);
        EXPECT_FALSE(s.pull->pulling);
        EXPECT_FALSE(s.blob->isKinematic());
        EXPECT_EQ(s.pull->force, 40.0f);  // the clamp comes before the push is dropped
    }
    {
        JumpScene s;
        bool paused = true;
        s.pull->playerPaused = [&] { return paused; };
        Vec2 v = s.jump({0, -2});
        EXPECT_LT(v.length(), 1e-5f);
        EXPECT_FALSE(s.pull->pulling);
        EXPECT_FALSE(s.blob->isKinematic());
        EXPECT_EQ(s.pull->force, 200.0f);  // not even clamped
    }
}

TEST(PullAndRelease, TheMultiplierComesFromTheStoredForceAndTapsWorkBeforeStart) {
    auto profile = ProfileStore::open(":memory:", *std::make_unique<Log>());
    profile->setFloat("Force", 5.0f);
    JumpScene s(JumpScene::Options{}, profile.get());
    // The run enables the control and taps in the same frame, before it has started.
    s.pull->setEnabled(false);
    s.h.step(0.02f);
    s.pull->setEnabled(true);
    s.tapAt({0, -1});
    EXPECT_EQ(s.pull->forceMultipler, 5.0f);
    EXPECT_TRUE(s.pull->pulling);
    EXPECT_EQ(s.pull->body.get(), s.blob);
    s.h.step(0.02f, 2);
    EXPECT_GT(s.blob->velocity().y, 0.0f);
}

TEST(PullAndRelease, GroundRuleAllowsTwoAirJumpsUntilTheBlobTouchesDown) {
    JumpScene s({.radius = 0, .gravity = true, .room = true, .at = {0, 0.3f}});
    s.pull->requireGrounded = true;
    s.pull->numAirJumps = 2;
    s.h.step(0.02f, 50);  // resting on the floor
    ASSERT_TRUE(s.pull->grounded);
    auto tapBelow = [&] { s.tapAt(s.blob->position() + Vec2{0, -1.5f}); };
    auto air = [&](int steps) {
        s.h.step(0.02f, steps);
        ASSERT_FALSE(s.pull->grounded);
    };
    using S = PullAndRelease::JumpState;
    ASSERT_EQ(s.pull->jumpState, S::Unable);

    tapBelow();  // from the ground
    EXPECT_EQ(s.pull->jumpState, S::FirstJumpOccured);
    EXPECT_TRUE(s.pull->pulling);
    air(8);
    tapBelow();
    EXPECT_EQ(s.pull->jumpState, S::AirJumping);
    EXPECT_EQ(s.pull->numAirJumpsPreformed, 1);
    EXPECT_TRUE(s.pull->pulling);
    air(8);
    tapBelow();
    EXPECT_EQ(s.pull->numAirJumpsPreformed, 2);
    EXPECT_TRUE(s.pull->pulling);
    air(8);
    for (int i = 0; i < 2; ++i) {
        tapBelow();  // no jump left
        EXPECT_EQ(s.pull->jumpState, S::Unable);
        EXPECT_FALSE(s.pull->pulling);
        EXPECT_TRUE(s.pull->tap);  // left set by the refused tap
        air(4);
    }
    // Down again: the count is reset and the next tap jumps from the ground.
    int steps = 0;
    while (!s.pull->grounded && steps < 1000) {
        s.h.step(0.02f);
        ++steps;
    }
    ASSERT_TRUE(s.pull->grounded);
    EXPECT_EQ(s.pull->numAirJumpsPreformed, 0);
    tapBelow();
    EXPECT_EQ(s.pull->jumpState, S::FirstJumpOccured);
    EXPECT_TRUE(s.pull->pulling);
}

TEST(PullAndRelease, FiveHundredRandomTapsNeverTangleTheBlobOrRunAway) {
    JumpScene s({.radius = 0, .gravity = true, .room = true, .at = {0, 1}});
    Random rng(2024);
    const float rest = s.blob->baseShape().area();
    for (int tap = 0; tap < 500; ++tap) {
        const Vec2 at = s.blob->position() + Vec2{rng.range(-6.0f, 6.0f), rng.range(-6.0f, 6.0f)};
        s.tapAt(at);
        const int frames = rng.range(1, 30);  // some taps land while a pull is still in progress
        for (int f = 0; f < frames; ++f) {
            s.h.step(1.0f / 60.0f);
            std::vector<Vec2> ring = s.blob->worldOutline();
            ASSERT_TRUE(polygonIsSimple(ring)) << "tap " << tap;
            for (int p = 0; p < s.blob->edgePointMassCount(); ++p) {
                const PointMass& pm = s.blob->edgePointMass(p);
                ASSERT_TRUE(std::isfinite(pm.position().x) && std::isfinite(pm.position().y)) << "tap " << tap;
                ASSERT_LE(pm.velocity().length(), s.blob->maxSpeed + 1e-3f) << "tap " << tap;
            }
            const Vec2 c = s.blob->position();
            ASSERT_TRUE(std::fabs(c.x) < 3 && c.y > 0 && c.y < 10) << "tap " << tap;
        }
    }
    s.h.stepSeconds(10);
    EXPECT_NEAR(std::fabs(polygonSignedArea(s.blob->worldOutline())) / rest, 1.0f, 0.2f);
}

}  // namespace
}  // namespace gloom
