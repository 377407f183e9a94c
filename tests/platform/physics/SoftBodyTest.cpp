/*
 * Drives soft-body blobs through a real physics scene and checks what game code can observe:
 * outline, placement, velocity, events and mesh. Each test builds its scene inside the harness's
 * load call, keeps pointers to the objects made there, then advances time with step and reads the
 * blob. The scenes are built from boxes whose edges lie at known heights and widths, so limits
 * such as the floor at y = 0 can be written as plain numbers. Outline checks run after every frame
 * because a tangle may last a single frame and be gone by the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "PhysicsFixtures.h"
#include "platform/physics/SoftBodySpriteLink.h"
#include "platform/services/Random.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

using test::ContactLog;
using test::makeBlob;
using test::makeBox;
using test::makeRoom;
using test::outlineArea;
using test::SceneHarness;

// The parameter is the engine's time scale, so the same drop is simulated with different amounts
// of game time per frame.
class BlobDrop : public ::testing::TestWithParam<float> {};

// Runs 20 seconds of game time at any scale by stretching the frame count: scale 0.5 gives 2400
// frames and 1.3 gives 923. Extremes are gathered on the way and judged after the loop, while a
// tangled outline ends the test at once.
TEST_P(BlobDrop, DroppedFromTenUnitsItBouncesSettlesAndKeepsItsShape) {
    SceneHarness h;
    SoftBody* blob = nullptr;
    h.load([&](Scene& s) {
        makeRoom(s, 4);
        blob = &makeBlob(s, {0, 10});
    });
    h.engine().time().setTimeScale(GetParam());
    const float rest = blob->baseShape().area();
    float peakAfterFirstBounce = 0, lowest = 10, maxDeformation = 0;
    bool landed = false;
    const int frames = static_cast<int>(20.0f / GetParam() * 60.0f);  // 20 s of scaled time
    for (int f = 0; f < frames; ++f) {
        h.step(1.0f / 60.0f);
        std::vector<Vec2> ring = blob->worldOutline();
        ASSERT_TRUE(polygonIsSimple(ring)) << "frame " << f;
        const float y = blob->position().y;
        lowest = std::min(lowest, y);
        // Latches once the centre first drops below 1. Without it the peak would take in the start
        // of the fall near 10, and the bounce check would pass even for a blob that never came
        // back up.
        if (!landed && y < 1.0f) landed = true;
        if (landed) peakAfterFirstBounce = std::max(peakAfterFirstBounce, y);
        // Compares each ring point with where the undeformed shape would put it under the body's
        // current position and angle, so falling or turning as a whole does not count as
        // deformation. This needs outline point i and base vertex i to be the same point.
        for (int i = 0; i < blob->edgePointMassCount(); ++i) {
            maxDeformation =
                std::max(maxDeformation, distance(ring[i], blob->localToWorld(blob->baseShape().vertex(i))));
        }
    }
    const float r = blob->radius;
    EXPECT_GT(peakAfterFirstBounce, 3.0f);        // bounciness 0.8: it comes well back up
    EXPECT_GT(maxDeformation, 0.2f * r);          // and squashes visibly on landing
    EXPECT_GT(lowest, 0.3f * r);                  // never through the floor
    EXPECT_LT(blob->velocity().length(), 0.02f);  // at rest
    // The floor's top is at y = 0, so a blob at rest has its centre about one radius up. The 15
    // percent margin leaves room for sagging under its own weight.
    EXPECT_NEAR(blob->position().y, r, 0.15f * r);
    EXPECT_NEAR(outlineArea(*blob) / rest, 1.0f, 0.2f);
    EXPECT_EQ(blob->transform().position().xy(), blob->position());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, BlobDrop, ::testing::Values(0.5f, 1.05f, 1.3f));

// Every seed gets its own harness and its own generator, so a failure can be replayed from the
// seed and shove number in the message.
TEST(SoftBody, FiveHundredRandomShovesNeverTangleOrRunAway) {
    // Shoves like the jump's (a push at an edge point, up to 1.5 times the strongest jump), some
    // after a step held kinematic, inside a closed room; speeds add up far beyond the game's.
    for (std::uint64_t seed : {7u, 8u, 11u}) {
        SceneHarness h;
        SoftBody* blob = nullptr;
        h.load([&](Scene& s) {
            makeRoom(s, 3, 8);
            blob = &makeBlob(s, {0, 2});
        });
        Random rng(seed);
        for (int shove = 0; shove < 500; ++shove) {
            const float a = rng.range(0.0f, 6.2831853f);
            const float strength = rng.range(20.0f, 330.0f);
            const int at = rng.range(0, blob->edgePointMassCount());
            // The hold lasts one step and ends before the shove is given, because a kinematic body
            // ignores forces and the push would be lost.
            if (rng.range(0, 4) == 0) {
                blob->setKinematic(true);
                h.step(0.02f);
                blob->setKinematic(false);
            }
            const Vec2 f{std::cos(a) * strength, std::sin(a) * strength};
            // The same push goes in twice, once on the whole body and once at an edge vertex, so a
            // strength of 330 adds up to 660 of force plus a spin.
            blob->addForce(f);
            blob->addForceAtLocalPoint(f, blob->baseShape().vertex(at));
            const int frames = rng.range(1, 20);
            for (int i = 0; i < frames; ++i) {
                h.step(1.0f / 60.0f);
                std::vector<Vec2> ring = blob->worldOutline();
                ASSERT_TRUE(polygonIsSimple(ring)) << "seed " << seed << " shove " << shove;
                for (int p = 0; p < blob->edgePointMassCount(); ++p) {
                    // Finiteness is checked on the point masses themselves, and fatally, since one
                    // NaN would spread to its neighbours and make the later comparisons
                    // meaningless.
                    ASSERT_TRUE(std::isfinite(blob->edgePointMass(p).position().x)) << "shove " << shove;
                    ASSERT_LE(blob->edgePointMass(p).velocity().length(), blob->maxSpeed + 1e-3f) << "shove " << shove;
                }
                const Vec2 c = blob->position();
                // The room spans x from -3 to 3 and y from 0 to 8, so a centre outside these
                // limits means the blob went through a wall, the floor or the ceiling.
                ASSERT_TRUE(c.x > -3 && c.x < 3 && c.y > 0 && c.y < 8)
                    << "shove " << shove << " at " << c.x << "," << c.y;
            }
        }
        // Left alone, it comes back to its shape and rests.
        h.stepSeconds(15.0f);
        EXPECT_NEAR(outlineArea(*blob) / blob->baseShape().area(), 1.0f, 0.2f) << seed;
        EXPECT_LT(blob->velocity().length(), 0.05f) << seed;
    }
}

// Checks that transform, body, edge points and outline collider agree right after a placement,
// without waiting for a step, and that later steps keep the placement.
TEST(SoftBody, PlacementFramesAndPointQueries) {
    SceneHarness h;
    SoftBody* blob = nullptr;
    h.load([&](Scene& s) {
        // With no gravity the blob stays where it is put, so positions can be compared with tight
        // tolerances after a step.
        s.system<PhysicsWorld>().setGravity({0, 0});
        blob = &makeBlob(s, {1, 2});
    });
    h.step(0.02f);
    EXPECT_NEAR(blob->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(blob->position().y, 2.0f, 1e-4f);

    blob->setPosition({-3, 5});
    blob->setAngle(90);
    EXPECT_EQ(blob->transform().position().xy(), (Vec2{-3, 5}));
    const SoftBodyShape& shape = blob->baseShape();
    ASSERT_TRUE(shape.winding());
    // Vertex 0 sits on the local +x axis; turned by 90 degrees it is straight above the centre.
    const Vec2 top = blob->localToWorld(shape.vertex(0));
    EXPECT_NEAR(top.x, -3.0f, 1e-4f);
    EXPECT_GT(top.y, 5 + 0.6f * blob->radius);
    EXPECT_NEAR(blob->edgePointMass(0).position().x, top.x, 1e-4f);
    EXPECT_NEAR(blob->edgePointMass(0).position().y, top.y, 1e-4f);
    // The query point is straight above the centre, where the quarter turn has brought vertex 0,
    // so index 0 is the nearest.
    EXPECT_EQ(blob->closestEdgePointMass({-3, 9}), 0);
    const Vec2 back = blob->worldToLocal(blob->localToWorld({0.2f, -0.1f}));
    EXPECT_NEAR(back.x, 0.2f, 1e-5f);
    EXPECT_NEAR(back.y, -0.1f, 1e-5f);
    // A direction is turned but not shifted: (1, 0) becomes (0, 1) although the body sits at (-3,
    // 5).
    const Vec2 dir = blob->localToWorldDirection({1, 0});
    EXPECT_NEAR(dir.x, 0.0f, 1e-5f);
    EXPECT_NEAR(dir.y, 1.0f, 1e-5f);
    // The first point is 0.4 radius away on both axes, about 0.57 radius from the centre and so
    // inside; the second is 1.1 radius to the side and so outside.
    EXPECT_TRUE(blob->containsWorldPoint({-3 - 0.4f * blob->radius, 5 + 0.4f * blob->radius}));
    EXPECT_FALSE(blob->containsWorldPoint({-3 + 1.1f * blob->radius, 5}));
    EXPECT_TRUE(blob->outline()->overlapPoint({-3, 5}));
    h.step(0.02f);
    EXPECT_NEAR(blob->angle(), 90.0f, 0.01f);

    // Moving the object moves the body, also while the body is switched off.
    blob->transform().setPosition({4, 4, 1});
    h.step(0.02f);
    EXPECT_NEAR(blob->position().x, 4.0f, 1e-4f);
    // The move made while disabled has to be picked up after enabling. Otherwise the body would
    // return at its old place, x = 4.
    blob->setEnabled(false);
    blob->transform().setPosition({0, 0, 1});
    h.step(0.02f);
    blob->setEnabled(true);
    h.step(0.02f);
    EXPECT_NEAR(blob->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(blob->position().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(blob->transform().position().z, 1.0f);
}

// The phases run on one blob and build on each other, so each sets the flags, mass or velocity it
// depends on before it measures.
TEST(SoftBody, GravityFlagOwnGravityKinematicAndForces) {
    SceneHarness h;
    SoftBody* blob = nullptr;
    h.load([&](Scene& s) { blob = &makeBlob(s, {0, 10}); });
    // Gravity off: it floats.
    blob->setGravityEnabled(false);
    h.step(0.02f, 10);
    EXPECT_NEAR(blob->position().y, 10.0f, 1e-4f);
    // Its own gravity replaces the world's: up at one unit per second squared.
    blob->setGravityEnabled(true);
    blob->setGravity({0, 1});
    EXPECT_EQ(blob->gravity(), (Vec2{0, 1}));
    // 50 steps of 0.02 make one second, so an acceleration of 1 ends at a speed of 1.
    h.step(0.02f, 50);
    EXPECT_NEAR(blob->velocity().y, 1.0f, 1e-3f);
    // Kinematic: it keeps its place and ignores forces.
    blob->setKinematic(true);
    const Vec2 held = blob->position();
    blob->addForce({0, 500});
    h.step(0.02f, 5);
    EXPECT_NEAR(distance(blob->position(), held), 0.0f, 1e-5f);
    EXPECT_EQ(blob->velocity(), (Vec2{}));
    // Back to dynamic, without gravity: a force for one step gives F dt / m.
    blob->setKinematic(false);
    blob->setGravityEnabled(false);
    blob->setMass(0.8f);
    blob->addForce({0, 144});
    h.step(0.02f);
    // 144 * 0.02 / 0.8 is 3.6. The 500 given while kinematic must not be saved up for the release,
    // as it would raise this to 16.1.
    EXPECT_NEAR(blob->velocity().y, 144 * 0.02f / 0.8f, 1e-3f);
    EXPECT_NEAR(blob->mass(), 0.8f, 1e-6f);
    // A force at an edge point also turns it: pushing the right side up turns it counter-clockwise.
    blob->setVelocity({});
    // The point is half a unit to the right in world space. It is converted because the call takes
    // body coordinates and the body may have turned by now.
    blob->addForceAtLocalPoint({0, 50}, blob->worldToLocal(blob->position() + Vec2{0.5f, 0}));
    h.step(0.02f);
    EXPECT_GT(blob->angularVelocity(), 10.0f);
    // An off-centre force moves the centre as much as a central one would: 50 * 0.02 / 0.8 is
    // 1.25, with the turn on top.
    EXPECT_NEAR(blob->velocity().y, 50 * 0.02f / 0.8f, 1e-3f);
    blob->setVelocity({});
    blob->setAngularVelocity(0);
    EXPECT_NEAR(blob->angularVelocity(), 0.0f, 1e-3f);
    blob->useWorldGravity();
    EXPECT_EQ(blob->gravity(), h.scene().system<PhysicsWorld>().gravity());
}

TEST(SoftBody, CollisionEventsNameThePointMassesAndCanIgnoreContacts) {
    SceneHarness h;
    SoftBody* blob = nullptr;
    SceneObject* floor = nullptr;
    h.load([&](Scene& s) {
        floor = &makeBox(s, "Floor", {0, -0.5f}, {10, 1});
        blob = &makeBlob(s, {0, 0.6f});
    });
    std::vector<SoftBodyCollision> events;
    // The log is left without an output list, so it writes no lines; here it serves as the
    // component that owns the listeners.
    auto& owner = blob->object().addComponent<ContactLog>();
    // Events are copied into the list, so they can be examined after the step that raised them.
    blob->addCollisionListener(owner, [&](SoftBodyCollision& c) { events.push_back(c); });
    h.step(0.02f, 60);
    ASSERT_FALSE(events.empty());
    const std::size_t restingSteps = events.size();
    h.step(0.02f, 10);
    EXPECT_EQ(events.size(), restingSteps + 10);  // one event per step while it rests
    const SoftBodyCollision& last = events.back();
    ASSERT_FALSE(last.contacts.empty());
    for (const SoftBodyContact& c : last.contacts) {
        EXPECT_EQ(c.bodyA, blob);
        // The floor is no soft body, so side B is named by its collider alone and the body pointer
        // stays null.
        EXPECT_EQ(c.bodyB, nullptr);
        EXPECT_EQ(c.colliderB, floor->getComponent<Collider2D>());
        EXPECT_GE(c.bodyApm, 0);
        EXPECT_LT(c.bodyApm, blob->edgePointMassCount());
        EXPECT_LT(c.hitPt.y, blob->position().y);
        EXPECT_NEAR(c.hitPt.y, 0.0f, 0.02f);
        EXPECT_FALSE(c.ignore);
    }

    // A listener that ignores every contact lets the blob sink through the floor.
    blob->addCollisionListener(owner, [](SoftBodyCollision& c) {
        // The loop must take each contact by reference, since the physics reads the flag back from
        // the event; setting it on a copy would change nothing.
        for (SoftBodyContact& k : c.contacts) k.ignore = true;
    });
    h.step(0.02f, 60);
    EXPECT_LT(blob->position().y, -1.0f);
}

// The blob falls from y = 8 through a trigger at y = 5. Many edge points cross the coin, yet the
// blob must report a single enter and a single exit.
TEST(SoftBody, TriggersReachTheBlobOncePerColliderAndNameItsOutline) {
    std::vector<std::string> log;
    SceneHarness h;
    SoftBody* blob = nullptr;
    h.load([&](Scene& s) {
        makeBox(s, "Coin", {0, 5}, {0.6f, 0.6f}, true).addComponent<ContactLog>().out = &log;
        blob = &makeBlob(s, {0, 8});
        blob->object().addComponent<ContactLog>().out = &log;
    });
    h.step(0.02f, 100);
    int enters = 0, exits = 0, stays = 0;
    for (const auto& l : log) {
        // Searching backwards from position 0 matches only at the start of the line. That skips
        // the step number at the end and keeps out the coin's own lines, which begin with "Coin".
        if (l.rfind("Player enter Coin", 0) == 0) ++enters;
        if (l.rfind("Player exit Coin", 0) == 0) ++exits;
        if (l.rfind("Player stay Coin", 0) == 0) ++stays;
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_GT(stays, 3);
    // The coin hears of the player's outline collider, on the object tagged "Arm".
    ASSERT_FALSE(log.empty());
    EXPECT_NE(
        std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("Coin enter Player", 0) == 0; }),
        log.end());
    EXPECT_EQ(blob->outline()->object().tag(), "Arm");
}

TEST(SoftBodySpriteLink, FanCoversTheRingAndMapsTheSpriteOverTheRestShape) {
    SceneHarness h;
    SoftBody* blob = nullptr;
    SoftBodySpriteLink* link = nullptr;
    h.load([&](Scene& s) {
        s.system<PhysicsWorld>().setGravity({0, 0});
        blob = &makeBlob(s, {2, 3}, "Player", 0.5f);
        link = &blob->object().addComponent<SoftBodySpriteLink>();
    });
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = 7;
    sprite->x = 100;
    sprite->y = 50;
    sprite->width = 300;
    sprite->height = 300;
    sprite->pixelsPerUnit = 100;  // 3 units, scaled by 1/3 to the blob's 1-unit width
    link->sprites = {sprite};
    link->selectedSprite = 0;
    link->spriteScale = {1.0f / 3.0f, 1.0f / 3.0f};
    // The sprite, its selection and its scale were assigned as plain fields, so the link is
    // rebuilt before a mesh is asked for.
    link->rebuild();
    const int n = blob->edgePointMassCount();
    SoftBodyMesh m = link->mesh(1000, 500);
    EXPECT_EQ(m.texture, 7u);
    // The fan has the centre as vertex 0 and the n ring points after it, with one triangle of
    // three indices per ring edge.
    ASSERT_EQ(m.positions.size(), static_cast<std::size_t>(n + 1));
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_EQ(m.indices.size(), static_cast<std::size_t>(3 * n));
    EXPECT_NEAR(m.positions[0].x, 2.0f, 1e-4f);
    EXPECT_NEAR(m.uvs[0].x, (100 + 150) / 1000.0f, 1e-5f);  // the centre at the sprite's pivot
    EXPECT_NEAR(m.uvs[0].y, (50 + 150) / 500.0f, 1e-5f);
    // Vertex 0 is on the +x side: the outside of its edge circle reaches the sprite's right edge.
    EXPECT_NEAR(distance(m.positions[1], {2, 3}), 0.5f, 1e-3f);
    EXPECT_NEAR(m.uvs[1].x, (100 + 300) / 1000.0f, 2e-3f);
    for (Vec2 uv : m.uvs) {
        // The sprite covers texture columns 100 to 400 of 1000, so u must stay between 0.1 and 0.4
        // or neighbouring pictures would show at the rim.
        EXPECT_GE(uv.x, 0.1f - 1e-4f);
        EXPECT_LE(uv.x, 0.4f + 1e-4f);
    }
    // Turning the body turns the fan, not the picture on it.
    blob->setAngle(90);
    SoftBodyMesh turned = link->mesh(1000, 500);
    // At 90 degrees the first ring point is above the centre: 3 + 0.5 is 3.5.
    EXPECT_NEAR(turned.positions[1].y, 3.5f, 1e-3f);
    EXPECT_EQ(turned.uvs[1], m.uvs[1]);
}

}  // namespace
}  // namespace gloom

namespace gloom {
namespace {

// Drops one blob on another in a narrow room and checks how a contact between two soft bodies is
// described from the upper one's side.
TEST(SoftBody, TwoBlobsMeetAsBodiesAAndB) {
    SceneHarness h;
    SoftBody* lower = nullptr;
    SoftBody* upper = nullptr;
    h.load([&](Scene& s) {
        test::makeRoom(s, 2);
        lower = &test::makeBlob(s, {0, 0.25f}, "Lower");
        upper = &test::makeBlob(s, {0.05f, 2}, "Upper");
    });
    std::vector<SoftBodyContact> seen;
    auto& owner = upper->object().addComponent<test::ContactLog>();
    upper->addCollisionListener(owner, [&](SoftBodyCollision& c) {
        for (const SoftBodyContact& k : c.contacts) {
            // Contacts with the floor or walls carry no second body and are left out, so the list
            // holds blob against blob only.
            if (k.bodyB) seen.push_back(k);
        }
    });
    for (int f = 0; f < 300; ++f) {
        h.step(1.0f / 60.0f);
        ASSERT_TRUE(polygonIsSimple(lower->worldOutline())) << f;
        ASSERT_TRUE(polygonIsSimple(upper->worldOutline())) << f;
    }
    ASSERT_FALSE(seen.empty());
    const SoftBodyContact& k = seen.back();
    EXPECT_EQ(k.bodyA, upper);
    EXPECT_EQ(k.bodyB, lower);
    EXPECT_EQ(k.colliderB, lower->outline());
    // On side B the contact lies on an edge between two neighbouring point masses. The modulo
    // covers the closing edge, where the last index is followed by 0.
    EXPECT_EQ(k.bodyBpmB, (k.bodyBpmA + 1) % lower->edgePointMassCount());
    // They pushed each other apart rather than passing into one another.
    for (Vec2 p : upper->worldOutline()) EXPECT_FALSE(lower->containsWorldPoint(p));
    // Two undeformed circles would touch at 2 radii; 1.5 allows for squashing but not for one
    // sinking into the other.
    EXPECT_GT(distance(upper->position(), lower->position()), 1.5f * lower->radius);
}

}  // namespace
}  // namespace gloom
