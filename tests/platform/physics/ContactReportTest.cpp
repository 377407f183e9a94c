#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixtures.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

using test::ContactLog;
using test::makeBox;
using test::SceneHarness;

int count(const std::vector<std::string>& log, const std::string& prefix) {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

int stepOf(const std::string& line) {
    return std::stoi(line.substr(line.rfind(' ') + 1));
}

// A ball sliding through a trigger square at 5 units per second, without gravity.
struct Crossing {
    std::vector<std::string> log;
    SceneHarness h;
    SceneObject* mover = nullptr;
    SceneObject* gate = nullptr;

    explicit Crossing(float startX = -3) {
        h.load([&](Scene& s) {
            gate = &makeBox(s, "Gate", {0, 0}, {1, 1}, true);
            gate->addComponent<ContactLog>().out = &log;
            mover = &s.createObject("Mover");
            mover->transform().setPosition({startX, 0, 2});
            auto& rb = mover->addComponent<Rigidbody2D>();
            rb.setGravityScale(0);
            rb.setVelocity({5, 0});
            mover->addComponent<Collider2D>().setCircle(0.25f);
            mover->addComponent<ContactLog>().out = &log;
        });
    }
};

TEST(TriggerReports, EnterOnceStayEveryStepThenExitOnBothSides) {
    Crossing c;
    c.h.step(0.02f, 100);
    for (const char* side : {"Gate", "Mover"}) {
        std::vector<std::string> mine;
        for (const auto& l : c.log) {
            if (l.rfind(side, 0) == 0) mine.push_back(l);
        }
        ASSERT_GE(mine.size(), 3u) << side;
        EXPECT_EQ(count(mine, std::string(side) + " enter"), 1);
        EXPECT_EQ(count(mine, std::string(side) + " exit"), 1);
        EXPECT_NE(mine.front().find(" enter "), std::string::npos);
        EXPECT_NE(mine.back().find(" exit "), std::string::npos);
        // One stay per step between them, without gaps: 1.5 units of overlap at 0.1 per step.
        for (std::size_t i = 1; i < mine.size(); ++i) EXPECT_EQ(stepOf(mine[i]), stepOf(mine[i - 1]) + 1) << mine[i];
        EXPECT_NEAR(static_cast<int>(mine.size()) - 2, 14, 1);
    }
    // The mover kept its depth while the physics moved it.
    EXPECT_FLOAT_EQ(c.mover->transform().position().z, 2.0f);
    EXPECT_GT(c.mover->transform().position().x, 3.0f);
}

TEST(TriggerReports, DisablingATriggerMidOverlapExitsAndEnablingEntersAgain) {
    Crossing c(-0.2f);
    c.mover->getComponent<Rigidbody2D>()->setVelocity({0, 0});
    c.h.step(0.02f, 3);
    c.gate->getComponent<Collider2D>()->setEnabled(false);
    c.h.step(0.02f, 3);
    c.gate->getComponent<Collider2D>()->setEnabled(true);
    c.h.step(0.02f, 2);
    // Both sides hear the exit when the collider goes off, and a new enter when it comes back.
    for (const char* side : {"Gate", "Mover"}) {
        EXPECT_EQ(count(c.log, std::string(side) + " enter"), 2) << side;
        EXPECT_EQ(count(c.log, std::string(side) + " exit"), 1) << side;
    }
    EXPECT_EQ(count(c.log, "Mover stay"), 2 + 1);
}

// Destroys whatever enters its trigger, at once or at the end of the frame.
struct Destroyer : Component {
    bool immediate = false;
    int entered = 0;
    void onTriggerEnter(Collider2D& other) override {
        ++entered;
        if (immediate) {
            other.object().destroyImmediate();
        } else {
            other.object().destroy();
        }
    }
    void onTriggerStay(Collider2D& other) override { onTriggerEnter(other); }
};

TEST(TriggerReports, AHandlerMayDestroyWhatItTouchedDeferredOrAtOnce) {
    for (bool immediate : {false, true}) {
        Crossing c(-0.9f);
        auto& d = c.gate->addComponent<Destroyer>();
        d.immediate = immediate;
        Ref<SceneObject> mover(c.mover);
        // Five fixed steps per frame: after the first touch, the doomed mover is not reported again.
        c.h.step(0.1f, 1);
        EXPECT_EQ(d.entered, 1) << immediate;
        EXPECT_FALSE(mover) << immediate;
        c.h.step(0.1f, 3);
        EXPECT_EQ(d.entered, 1) << immediate;
        EXPECT_EQ(count(c.log, "Gate stay"), 0) << immediate;
        EXPECT_EQ(count(c.log, "Gate exit"), 0) << immediate;
    }
}

// Destroys its own object while the report is being delivered to it.
struct SelfDestroyer : Component {
    void onTriggerEnter(Collider2D&) override { object().destroyImmediate(); }
};

TEST(TriggerReports, AReceiverDestroyingItsOwnObjectStopsItsReports) {
    std::vector<std::string> log;
    SceneHarness h;
    h.load([&](Scene& s) {
        SceneObject& gate = makeBox(s, "Gate", {0, 0}, {1, 1}, true);
        gate.addComponent<SelfDestroyer>();
        gate.addComponent<ContactLog>().out = &log;  // after the destroyer on the same object
        SceneObject& ball = s.createObject("Ball");
        ball.addComponent<Rigidbody2D>().setGravityScale(0);
        ball.addComponent<Collider2D>().setCircle(0.2f);
        ball.addComponent<ContactLog>().out = &log;
    });
    h.step(0.02f, 5);
    EXPECT_EQ(count(log, "Gate"), 0);
    EXPECT_LE(count(log, "Ball enter Gate"), 1);  // the gate's side is told first: the ball may never hear
    EXPECT_EQ(count(log, "Ball stay"), 0);
    EXPECT_EQ(count(log, "Ball exit"), 0);  // its gate is gone: nothing to name
    EXPECT_EQ(h.scene().find("Gate"), nullptr);
}

TEST(CollisionReports, ABallLandingReportsOneHitToEachSideWithThePointAndSpeed) {
    std::vector<std::string> log;
    SceneHarness h;
    ContactLog* ballLog = nullptr;
    ContactLog* floorLog = nullptr;
    h.load([&](Scene& s) {
        SceneObject& floor = makeBox(s, "Floor", {0, -0.5f}, {10, 1});
        floorLog = &floor.addComponent<ContactLog>();
        floorLog->out = &log;
        SceneObject& ball = s.createObject("Ball");
        ball.transform().setPosition({1, 3, 0});
        ball.addComponent<Rigidbody2D>();
        ball.addComponent<Collider2D>().setCircle(0.5f);
        ballLog = &ball.addComponent<ContactLog>();
        ballLog->out = &log;
    });
    h.step(0.02f, 120);
    ASSERT_EQ(count(log, "Ball hit Floor"), 1);
    ASSERT_EQ(count(log, "Floor hit Ball"), 1);
    const Collision2D& hit = ballLog->collisions.front();
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].point.x, 1.0f, 0.05f);
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.contacts[0].normal.y, -1.0f, 1e-3f);  // from the ball toward the floor
    EXPECT_GT(hit.relativeVelocity.y, 5.0f);              // the floor comes up at the falling ball
    const Collision2D& seen = floorLog->collisions.front();
    EXPECT_NEAR(seen.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(seen.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);
    EXPECT_EQ(seen.otherCollider->object().name(), "Ball");
    // At rest on the floor, centred at 0.5.
    EXPECT_NEAR(h.scene().find("Ball")->transform().position().y, 0.5f, 0.02f);
}

TEST(StaticColliders, FollowTheirObjectWhenItMoves) {
    SceneHarness h;
    SceneObject* box = nullptr;
    h.load([&](Scene& s) { box = &makeBox(s, "Box", {0, 0}, {1, 1}); });
    h.step(0.02f);
    PhysicsWorld& w = h.scene().system<PhysicsWorld>();
    EXPECT_EQ(w.overlapPoint({0, 0}), box->getComponent<Collider2D>());
    box->transform().setPosition({5, 1, 3});
    box->transform().setEulerAngles({0, 0, 45});
    h.step(0.02f);
    EXPECT_EQ(w.overlapPoint({0, 0}), nullptr);
    EXPECT_EQ(w.overlapPoint({5, 1.65f}), box->getComponent<Collider2D>());  // the turned square's corner
    RaycastHit2D hit = w.raycast({5, 10}, {0, -1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 1.0f + 0.70711f, 1e-3f);
    EXPECT_NEAR(hit.distance, 10.0f - 1.70711f, 1e-3f);
}

// A collider on a child follows every move above it, also one made while the child's placement was
// not looked at since its own last change, and a grown parent's scale reshapes it.
TEST(StaticColliders, FollowMovesAndScalesOfTheirParents) {
    SceneHarness h;
    SceneObject *holder = nullptr, *box = nullptr;
    h.load([&](Scene& s) {
        holder = &s.createObject("Holder");
        box = &makeBox(s, "Box", {0, 0}, {1, 1});
        box->transform().setParent(&holder->transform(), false);
    });
    h.step(0.02f);
    PhysicsWorld& w = h.scene().system<PhysicsWorld>();
    Collider2D* collider = box->getComponent<Collider2D>();
    box->transform().setLocalPosition({1, 0, 0});
    holder->transform().setPosition({0, 4, 0});
    h.step(0.02f);
    EXPECT_EQ(w.overlapPoint({1, 4}), collider);
    EXPECT_EQ(w.overlapPoint({0, 0}), nullptr);
    h.step(0.02f, 3);  // nothing moves
    EXPECT_EQ(w.overlapPoint({1, 4}), collider);
    holder->transform().setLocalScale({3, 3, 1});
    h.step(0.02f);
    EXPECT_EQ(w.overlapPoint({3 + 1.4f, 4}), collider) << "the box is three times as big, three times as far";
}

TEST(Rigidbodies, GravityScaleForcesAndKinematicMoves) {
    SceneHarness h;
    Rigidbody2D* floating = nullptr;
    Rigidbody2D* pushed = nullptr;
    Rigidbody2D* carried = nullptr;
    h.load([&](Scene& s) {
        auto body = [&](const char* name, Vec2 at) {
            SceneObject& o = s.createObject(name);
            o.transform().setPosition({at.x, at.y, 1});
            Rigidbody2D& rb = o.addComponent<Rigidbody2D>();
            o.addComponent<Collider2D>().setBox({1, 1});
            return &rb;
        };
        floating = body("Floating", {0, 0});
        floating->setGravityScale(0);
        pushed = body("Pushed", {10, 0});
        pushed->setGravityScale(0);
        pushed->setMass(2);
        carried = body("Carried", {20, 0});
        carried->setKinematic(true);
    });
    pushed->addForce({100, 0});
    carried->movePosition({20, 3});
    h.step(0.02f);
    EXPECT_EQ(floating->transform().position(), (Vec3{0, 0, 1}));
    EXPECT_NEAR(pushed->velocity().x, 100.0f / 2.0f * 0.02f, 1e-4f);  // one step of force on mass 2
    EXPECT_NEAR(carried->transform().position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(carried->velocity().y, 0.0f, 1e-6f);  // swept there, then still again
    h.step(0.02f);
    EXPECT_NEAR(carried->transform().position().y, 3.0f, 1e-4f);
    // Moving the object moves the body.
    floating->transform().setPosition({-4, 2, 1});
    h.step(0.02f);
    EXPECT_EQ(h.scene().system<PhysicsWorld>().overlapPoint({-4, 2}), floating->object().getComponent<Collider2D>());
}

}  // namespace
}  // namespace gloom

namespace gloom {
namespace {

TEST(Colliders, ShapesAnswerPointTestsWithOffsetScaleAndParentBodies) {
    SceneHarness h;
    Collider2D *box = nullptr, *circle = nullptr, *lShape = nullptr, *child = nullptr;
    Rigidbody2D* carrier = nullptr;
    h.load([&](Scene& s) {
        s.system<PhysicsWorld>().setGravity({0, 0});
        SceneObject& b = s.createObject("Box");
        b.transform().setPosition({0, 0, 0});
        b.transform().setLocalScale({2, 1, 1});
        box = &b.addComponent<Collider2D>();
        box->setBox({1, 1}, {1, 0});  // offset and size both scaled: x from 1 to 3
        SceneObject& c = s.createObject("Circle");
        c.transform().setPosition({10, 0, 0});
        circle = &c.addComponent<Collider2D>();
        circle->setCircle(0.5f);
        SceneObject& l = s.createObject("L");
        l.transform().setPosition({20, 0, 0});
        lShape = &l.addComponent<Collider2D>();  // concave: split into triangles
        lShape->setPolygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
        SceneObject& parent = s.createObject("Carrier");
        parent.transform().setPosition({30, 0, 0});
        SceneObject& arm = parent.createChild("Arm");
        arm.transform().setLocalPosition({2, 0, 0});
        child = &arm.addComponent<Collider2D>();  // comes before the rigid body it joins
        child->setBox({0.5f, 0.5f});
        carrier = &parent.addComponent<Rigidbody2D>();
        carrier->setAngularDrag(0);
    });
    struct Case {
        Vec2 p;
        Collider2D* want;
    } cases[] = {
        {{2.9f, 0.4f}, box},     {{0.9f, 0}, nullptr},    {{10.3f, 0.3f}, circle},  {{10.4f, 0.4f}, nullptr},
        {{20.5f, 1.5f}, lShape}, {{21.5f, 0.5f}, lShape}, {{21.5f, 1.5f}, nullptr}, {{32.1f, 0.1f}, child},
    };
    for (const Case& c : cases)
        EXPECT_EQ(h.scene().system<PhysicsWorld>().overlapPoint(c.p), c.want) << c.p.x << "," << c.p.y;
    EXPECT_EQ(child->attachedRigidbody(), carrier);
    // The child's box rides on its parent's body, which turns about its centre of mass (the box):
    // the parent object goes round the box and the box stays where the child object is.
    carrier->setAngularVelocity(90);
    h.step(0.02f, 50);  // a quarter turn in a second
    EXPECT_NEAR(carrier->transform().eulerAngles().z, 90.0f, 0.01f);
    EXPECT_NEAR(carrier->transform().position().x, 32.0f, 1e-3f);
    EXPECT_NEAR(carrier->transform().position().y, -2.0f, 1e-3f);
    const Vec2 arm = child->transform().position().xy();
    EXPECT_NEAR(arm.x, 32.0f, 1e-3f);
    EXPECT_NEAR(arm.y, 0.0f, 1e-3f);
    EXPECT_EQ(h.scene().system<PhysicsWorld>().overlapPoint(arm + Vec2{0.2f, 0.2f}), child);

    // The bounds hold every point a shape accepts (the turned child too) and reject far points.
    for (Collider2D* c : {box, circle, lShape, child}) {
        const Bounds2D b = c->worldBounds();
        const Vec2 at = c->transform().position().xy();
        int accepted = 0;
        for (float x = -3; x <= 3; x += 0.05f) {
            for (float y = -3; y <= 3; y += 0.05f) {
                const Vec2 p = at + Vec2{x, y};
                if (!c->overlapPoint(p)) continue;
                ++accepted;
                EXPECT_TRUE(b.contains(p)) << c->object().name() << " " << p.x << "," << p.y;
            }
        }
        EXPECT_GT(accepted, 50) << c->object().name();
        EXPECT_FALSE(b.contains(at + Vec2{4, 4})) << c->object().name();
    }
}

}  // namespace
}  // namespace gloom
