#pragma once
// Small scene pieces shared by the physics tests.

#include <memory>
#include <string>
#include <vector>

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Polygon2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SoftBody.h"
#include "platform/scene/Scene.h"

namespace gloom::test {

// One line per report: "<receiver> <kind> <other> <step>".
struct ContactLog : Component {
    std::vector<std::string>* out = nullptr;
    void note(const char* kind, const Collider2D& other) {
        if (!out) return;
        auto steps = scene().findSystem<PhysicsWorld>()->stepCount();
        out->push_back(object().name() + " " + kind + " " + other.object().name() + " " + std::to_string(steps));
    }
    void onTriggerEnter(Collider2D& c) override { note("enter", c); }
    void onTriggerStay(Collider2D& c) override { note("stay", c); }
    void onTriggerExit(Collider2D& c) override { note("exit", c); }
    void onCollisionEnter(const Collision2D& c) override {
        note("hit", *c.otherCollider);
        collisions.push_back(c);
    }
    std::vector<Collision2D> collisions;
};

inline SceneObject& makeBox(Scene& s, const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
    SceneObject& o = s.createObject(name);
    o.transform().setPosition({at.x, at.y, 0});
    Collider2D& c = o.addComponent<Collider2D>();
    c.setBox(size);
    c.setTrigger(trigger);
    return o;
}

// A floor whose top is at y = 0 and walls at x = -halfWidth and +halfWidth (and a ceiling when asked).
inline void makeRoom(Scene& s, float halfWidth, float ceiling = 0) {
    makeBox(s, "Floor", {0, -0.5f}, {2 * halfWidth + 2, 1});
    makeBox(s, "WallL", {-halfWidth - 0.5f, 10}, {1, 40});
    makeBox(s, "WallR", {halfWidth + 0.5f, 10}, {1, 40});
    if (ceiling > 0) makeBox(s, "Ceiling", {0, ceiling + 0.5f}, {2 * halfWidth + 2, 1});
}

// The game's blob: mass 0.8, bounciness 0.8, friction 0.3 (built when the scene's build ends).
inline SoftBody& makeBlob(Scene& s, Vec2 at, const std::string& name = "Player", float radius = 0) {
    SceneObject& o = s.createObject(name);
    o.setTag("Arm");
    o.transform().setPosition({at.x, at.y, 0});
    SoftBody& b = o.addComponent<SoftBody>();
    if (radius > 0) b.radius = radius;
    b.setMass(0.8f);
    b.setMaterial(std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.8f, 0.3f}));
    return b;
}

inline float outlineArea(const SoftBody& b) {
    return std::fabs(polygonSignedArea(b.worldOutline()));
}

}  // namespace gloom::test
