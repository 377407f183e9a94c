#pragma once
// The scene's 2D physics: one Box2D world (1 unit = 1 metre), stepped once per fixed step after the
// components' fixedUpdate. Around each step it moves bodies that follow their objects, steps Box2D,
// writes the moving bodies back to their objects, then reports contacts: the soft bodies' collision
// events, collision enter for solid pairs and trigger enter / stay / exit for pairs with a trigger.
// Reports are sent once per pair of colliders (a soft body counts as its outline collider), after
// the step, never from inside Box2D's callbacks, to the enabled components of both objects.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/Vector.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/scene/SceneSystem.h"

class b2World;
class b2Fixture;
class b2Contact;

namespace gloom {

class Collider2D;
class Rigidbody2D;
class Scene;
class SoftBody;

class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene& scene() const { return scene_; }
    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    int velocityIterations = 8;
    int positionIterations = 3;

    void fixedStep(float dt) override;
    std::uint64_t stepCount() const { return steps_; }
    int lastStepParts() const { return lastParts_; }  // a fast soft body near something divides a step

    // Queries. Triggers are included unless told otherwise; soft bodies answer by their outline.
    Collider2D* overlapPoint(Vec2 point, bool includeTriggers = true) const;
    std::vector<Collider2D*> overlapPointAll(Vec2 point, bool includeTriggers = true) const;
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, bool includeTriggers = true) const;

    // Used by the components of the physics folder.
    b2World& box2d() { return *world_; }
    const b2World& box2d() const { return *world_; }
    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    void add(Rigidbody2D& body);
    void remove(Rigidbody2D& body);
    void add(SoftBody& body);
    void remove(SoftBody& body);
    void ignoreContact(const b2Fixture* a, const b2Fixture* b);
    bool contactIgnored(const b2Fixture* a, const b2Fixture* b) const;
    std::size_t trackedPairCount() const { return pairs_.size(); }

private:
    class Listener;
    friend class Listener;
    struct PairState {
        Ref<Collider2D> a;  // the lower serial
        Ref<Collider2D> b;
        int touching = 0;
        bool sensor = false;
        bool reported = false;
        bool hasInfo = false;
        Collision2D info;  // as seen by a
    };
    enum class EventKind { CollisionEnter, TriggerEnter, TriggerStay, TriggerExit };
    struct Event {
        EventKind kind;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        Collision2D info;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    using FixturePair = std::pair<const b2Fixture*, const b2Fixture*>;

    void beginContact(b2Contact& contact);
    void endContact(b2Contact& contact);
    void preSolve(b2Contact& contact);
    void collectEvents(std::vector<Event>& out);
    void deliver(const Event& event);
    static FixturePair orderedPair(const b2Fixture* a, const b2Fixture* b);

    Scene& scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<Ref<Collider2D>> colliders_;
    std::vector<Ref<Rigidbody2D>> rigidbodies_;
    std::vector<Ref<SoftBody>> softBodies_;
    std::map<PairKey, PairState> pairs_;
    std::set<FixturePair> ignored_;
    std::vector<Event> events_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t steps_ = 0;
    int lastParts_ = 1;
};

}  // namespace gloom
