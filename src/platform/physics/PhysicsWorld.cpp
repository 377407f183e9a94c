/*
 * Steps the Box2D world and turns its contact callbacks into component events. During a step, the
 * listener only records which collider pairs touch, keyed by their serials with the lower first.
 * Once the step is over, fixedStep() turns those records into a list of events and delivers them,
 * so handlers run while Box2D is not locked. Colliders and bodies are held by references that go
 * null on destruction, which lets the loops pass over the dead ones. Point and ray queries read
 * the same colliders and fixtures directly.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureLink.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SoftBody.h"
#include "platform/scene/Scene.h"

namespace gloom {

namespace {

// The cast is there because Box2D's GetUserData() is not const; nothing is modified. A fixture
// without a link gives null, which callers check.
const FixtureLink* linkOf(const b2Fixture* f) {
    return reinterpret_cast<const FixtureLink*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

template <class T>
void eraseRef(std::vector<Ref<T>>& list, T& item) {
    // Entries whose target has been destroyed are swept out in the same pass.
    std::erase_if(list, [&](const Ref<T>& r) { return r.get() == &item || !r; });
}

// Adding an item twice leaves one entry, so it is prepared only once per step.
template <class T>
void addRef(std::vector<Ref<T>>& list, T& item) {
    for (const Ref<T>& r : list) {
        if (r.get() == &item) return;
    }
    list.emplace_back(item);
}

bool reachable(const Collider2D* c) {
    return c && !c->object().destroyRequested() && c->object().activeInHierarchy();
}

// Calls `call` on every enabled component of the object, skipping those that go away meanwhile.
template <class Fn>
void forEachComponent(SceneObject& object, Fn call) {
    // A handler may add or remove components, which would upset a walk over the live list. The
    // copied references go null for destroyed components, and ones added during the calls are not
    // visited.
    std::vector<Ref<Component>> targets;
    targets.reserve(object.components().size());
    for (const auto& c : object.components()) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.get();
        if (c && c->enabled() && c->awoken() && c->object().activeInHierarchy()) call(*c);
    }
}

}  // namespace

class PhysicsWorld::Listener final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Listener(PhysicsWorld& world) : world_(world) {}
    // The edge point masses of one soft body meet those two and three places along the ring, so that
    // no point can slip past its neighbour; everything else filters as Box2D does.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const FixtureLink* la = linkOf(a);
        const FixtureLink* lb = linkOf(b);
        if (la && lb && la->softBody && la->softBody == lb->softBody) {
            const int n = la->softBody->edgePointMassCount();
            int d = la->pointMass - lb->pointMass;
            if (d < 0) d = -d;
            // The shorter way round the ring: with 20 points, numbers 1 and 19 differ by 18 but
            // lie 2 apart, so they collide; 0 and 1 are direct neighbours and do not.
            const int along = std::min(d, n - d);
            return along >= 2 && along <= 3;
        }
        return b2ContactFilter::ShouldCollide(a, b);
    }
    void BeginContact(b2Contact* contact) override { world_.beginContact(*contact); }
    void EndContact(b2Contact* contact) override { world_.endContact(*contact); }
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        // Box2D calls this for touching solid contacts in each step, so the lookup is skipped
        // while nothing is ignored.
        if (!world_.ignored_.empty()) world_.preSolve(*contact);
    }

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    world_->SetAllowSleeping(false);  // bodies moved by their objects must keep meeting sleeping ones
}

// Unhooks the listener so that no callback reaches it during teardown.
PhysicsWorld::~PhysicsWorld() {
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    world_->SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld::add(Collider2D& collider) {
    // A serial is given once and survives disabling and enabling again, which keeps pair keys and
    // query order stable. Zero means none was given yet.
    if (collider.physicsSerial() == 0) collider.setPhysicsSerial(nextSerial_++);
    addRef(colliders_, collider);
}
void PhysicsWorld::remove(Collider2D& collider) {
    eraseRef(colliders_, collider);
}
void PhysicsWorld::add(Rigidbody2D& body) {
    addRef(rigidbodies_, body);
}
void PhysicsWorld::remove(Rigidbody2D& body) {
    eraseRef(rigidbodies_, body);
}
void PhysicsWorld::add(SoftBody& body) {
    addRef(softBodies_, body);
}
void PhysicsWorld::remove(SoftBody& body) {
    eraseRef(softBodies_, body);
}

// Contacts may name the fixtures in either order; sorting by address gives both orders the same
// key.
PhysicsWorld::FixturePair PhysicsWorld::orderedPair(const b2Fixture* a, const b2Fixture* b) {
    return a < b ? FixturePair{a, b} : FixturePair{b, a};
}

// The mark lasts until the contact ends, when endContact() removes it.
void PhysicsWorld::ignoreContact(const b2Fixture* a, const b2Fixture* b) {
    ignored_.insert(orderedPair(a, b));
}

bool PhysicsWorld::contactIgnored(const b2Fixture* a, const b2Fixture* b) const {
    return !ignored_.empty() && ignored_.count(orderedPair(a, b)) > 0;
}

// Called inside a Box2D step, when bodies and fixtures must not be created or destroyed, so it
// only takes notes for collectEvents().
void PhysicsWorld::beginContact(b2Contact& contact) {
    const FixtureLink* la = linkOf(contact.GetFixtureA());
    const FixtureLink* lb = linkOf(contact.GetFixtureB());
    if (!la || !lb || !la->collider || !lb->collider || la->collider == lb->collider) return;
    Collider2D* ca = la->collider;
    Collider2D* cb = lb->collider;
    if (ca->physicsSerial() == 0) ca->setPhysicsSerial(nextSerial_++);
    if (cb->physicsSerial() == 0) cb->setPhysicsSerial(nextSerial_++);
    // Serials 7 and 3 come out swapped, so the pair is stored under {3, 7} whichever fixture Box2D
    // names first.
    bool flipped = ca->physicsSerial() > cb->physicsSerial();
    if (flipped) std::swap(ca, cb);
    PairState& pair = pairs_[{ca->physicsSerial(), cb->physicsSerial()}];
    if (!pair.a) {
        pair.a = Ref<Collider2D>(ca);
        pair.b = Ref<Collider2D>(cb);
    }
    // Counts fixture contacts, not colliders: a polygon touching with two of its triangles counts
    // 2, and the pair parts only when both have let go.
    ++pair.touching;
    pair.sensor = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    // Contact details are taken once, for a solid pair that has not been reported yet.
    if (pair.sensor || pair.reported || pair.hasInfo) return;

    // The first solid contact of the pair: where and how fast, as seen by the lower serial (a).
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    const int count = contact.GetManifold()->pointCount;
    b2Vec2 normal = flipped ? -wm.normal : wm.normal;  // Box2D's points from fixture A to fixture B
    pair.info = {};
    pair.info.collider = ca;
    pair.info.otherCollider = cb;
    for (int i = 0; i < count; ++i)
        pair.info.contacts.push_back({{wm.points[i].x, wm.points[i].y}, {normal.x, normal.y}, wm.separations[i]});
    b2Body* bodyA = contact.GetFixtureA()->GetBody();
    b2Body* bodyB = contact.GetFixtureB()->GetBody();
    // A contact without manifold points falls back to body A's position, so the velocities still
    // have a place to be measured.
    b2Vec2 at = count > 0 ? wm.points[0] : bodyA->GetPosition();
    // Box2D begins a contact before solving it, so this is the speed of approach. If A rests and B
    // falls at (0, -3), the result is (0, -3), or (0, 3) when flipped.
    b2Vec2 rel = bodyB->GetLinearVelocityFromWorldPoint(at) - bodyA->GetLinearVelocityFromWorldPoint(at);
    if (flipped) rel = -rel;
    pair.info.relativeVelocity = {rel.x, rel.y};
    pair.hasInfo = true;
}

void PhysicsWorld::endContact(b2Contact& contact) {
    // Destroying a fixture also ends its touching contacts through here, so the mark does not
    // linger for a later fixture at the same address.
    if (!ignored_.empty()) ignored_.erase(orderedPair(contact.GetFixtureA(), contact.GetFixtureB()));
    const FixtureLink* la = linkOf(contact.GetFixtureA());
    const FixtureLink* lb = linkOf(contact.GetFixtureB());
    if (!la || !lb || !la->collider || !lb->collider || la->collider == lb->collider) return;
    std::uint64_t sa = la->collider->physicsSerial(), sb = lb->collider->physicsSerial();
    auto it = pairs_.find({std::min(sa, sb), std::max(sa, sb)});
    // At zero the entry stays until collectEvents() runs. If the pair touches again before then,
    // it carries on with no exit and no second enter.
    if (it != pairs_.end() && it->second.touching > 0) --it->second.touching;
}

void PhysicsWorld::preSolve(b2Contact& contact) {
    // Box2D enables a contact again at its next update, so disabling has to be repeated in each
    // step.
    if (ignored_.count(orderedPair(contact.GetFixtureA(), contact.GetFixtureB()))) contact.SetEnabled(false);
}

// Prepares the bodies, advances the world in one or more parts, finishes the bodies and then sends
// the reports. Colliders prepare before rigid bodies because a rebuild may change a body's
// fixtures and mass.
void PhysicsWorld::fixedStep(float dt) {
    // Bodies that follow their objects, material and shape changes, forces and gravity of soft bodies.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (Collider2D* c = colliders_[i].get()) c->prepareStep();
    }
    for (std::size_t i = 0; i < rigidbodies_.size(); ++i) {
        if (Rigidbody2D* r = rigidbodies_[i].get()) r->prepareStep(dt);
    }
    int parts = 1;
    for (std::size_t i = 0; i < softBodies_.size(); ++i) {
        if (SoftBody* s = softBodies_[i].get()) {
            s->beginStep();
            // The most demanding soft body sets the number of parts for the whole world: wishes of
            // 1 and 4 with dt 0.02 give four steps of 0.005.
            parts = std::max(parts, s->substepsWanted(dt, *this));
        }
    }

    for (int part = 0; part < parts; ++part) {
        for (std::size_t i = 0; i < softBodies_.size(); ++i) {
            // Box2D clears forces after a step, so they are applied again for each part. The
            // argument is true only for the last one.
            if (SoftBody* s = softBodies_[i].get()) s->applyForces(part + 1 == parts);
        }
        world_->Step(dt / static_cast<float>(parts), velocityIterations, positionIterations);
        for (std::size_t i = 0; i < softBodies_.size(); ++i) {
            if (SoftBody* s = softBodies_[i].get()) s->afterSubstep();
        }
    }
    ++steps_;
    lastParts_ = parts;

    for (std::size_t i = 0; i < rigidbodies_.size(); ++i) {
        if (Rigidbody2D* r = rigidbodies_[i].get()) r->finishStep();
    }
    for (std::size_t i = 0; i < softBodies_.size(); ++i) {
        if (SoftBody* s = softBodies_[i].get()) s->endStep();
    }

    // Reports, after the step. Handlers may enable, disable or destroy anything.
    std::vector<Ref<SoftBody>> soft(softBodies_.begin(), softBodies_.end());
    // Walks a copy, since the handlers behind these reports may change the registered list.
    for (const Ref<SoftBody>& s : soft) {
        if (SoftBody* body = s.get()) body->reportContacts(*this);
    }
    events_.clear();
    collectEvents(events_);
    std::vector<Event> events;
    // Delivery walks a local list, so a handler that leads back into this world cannot disturb it.
    events.swap(events_);
    for (const Event& e : events) deliver(e);
}

// Compares what touches now with what was already reported, and drops the pairs that have parted.
// Solid pairs give one enter and then stay silent; trigger pairs also give a stay for each later
// step and an exit.
void PhysicsWorld::collectEvents(std::vector<Event>& out) {
    std::vector<Event> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        PairState& p = it->second;
        if (!p.a || !p.b) {  // one of them was destroyed: nothing more to say about the pair
            it = pairs_.erase(it);
            continue;
        }
        if (p.touching > 0) {
            if (!p.reported) {
                p.reported = true;
                out.push_back(
                    {p.sensor ? EventKind::TriggerEnter : EventKind::CollisionEnter, p.a, p.b, std::move(p.info)});
                // The details have moved into the event. Resetting them leaves the entry in a
                // known state, and reported keeps beginContact() from filling them again.
                p.info = {};
                p.hasInfo = false;
            } else if (p.sensor) {
                out.push_back({EventKind::TriggerStay, p.a, p.b, {}});
            }
            ++it;
        } else {
            // A pair that touched and parted before it was ever reported vanishes without an enter
            // or an exit.
            if (p.reported && p.sensor) exits.push_back({EventKind::TriggerExit, p.a, p.b, {}});
            it = pairs_.erase(it);
        }
    }
    // Exits go ahead of the rest, so an object that passes from one trigger into another hears the
    // exit before the enter.
    out.insert(out.begin(), std::make_move_iterator(exits.begin()), std::make_move_iterator(exits.end()));
}

void PhysicsWorld::deliver(const Event& e) {
    // Each side hears about the other; a side that has gone (or is about to) hears nothing.
    // Enter and stay need both sides present; an exit reaches whichever side is still there.
    if (e.kind != EventKind::TriggerExit && (!reachable(e.a.get()) || !reachable(e.b.get()))) return;
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = side == 0 ? e.a.get() : e.b.get();
        Collider2D* other = side == 0 ? e.b.get() : e.a.get();
        if (!reachable(self) || !other) continue;
        // Checked again for each side, because the first side's handlers may have disabled or
        // destroyed the other object.
        if (e.kind != EventKind::TriggerExit && !reachable(other)) return;
        Ref<Collider2D> otherRef(other);
        switch (e.kind) {
            case EventKind::TriggerEnter:
                forEachComponent(self->object(), [&](Component& c) {
                    if (Collider2D* o = otherRef.get()) c.onTriggerEnter(*o);
                });
                break;
            case EventKind::TriggerStay:
                forEachComponent(self->object(), [&](Component& c) {
                    if (Collider2D* o = otherRef.get()) c.onTriggerStay(*o);
                });
                break;
            case EventKind::TriggerExit:
                forEachComponent(self->object(), [&](Component& c) {
                    if (Collider2D* o = otherRef.get()) c.onTriggerExit(*o);
                });
                break;
            case EventKind::CollisionEnter: {
                // The stored details are as side a sees them. Each side gets its own copy, and for
                // b the directions turn round: a normal of (0, -1) becomes (0, 1).
                Collision2D info = e.info;
                info.collider = self;
                info.otherCollider = other;
                if (side == 1) {
                    info.relativeVelocity = -info.relativeVelocity;
                    for (ContactPoint2D& p : info.contacts) p.normal = -p.normal;
                }
                Ref<Collider2D> selfRef(self);
                forEachComponent(self->object(), [&](Component& c) {
                    // The details hold plain pointers to both colliders, so delivery stops once a
                    // handler has destroyed either.
                    if (!otherRef || !selfRef) return;
                    c.onCollisionEnter(info);
                });
                break;
            }
        }
    }
}

// Where several colliders overlap, the one with the lowest serial is returned.
Collider2D* PhysicsWorld::overlapPoint(Vec2 point, bool includeTriggers) const {
    std::vector<Collider2D*> all = overlapPointAll(point, includeTriggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 point, bool includeTriggers) const {
    std::vector<Collider2D*> found;
    for (const Ref<Collider2D>& ref : colliders_) {
        Collider2D* c = ref.get();
        if (!c || (!includeTriggers && c->isTrigger())) continue;
        if (c->overlapPoint(point)) found.push_back(c);
    }
    // Enabling a collider again moves it to the end of the list but keeps its serial, so sorting
    // gives the same order regardless.
    std::sort(found.begin(), found.end(),
              [](Collider2D* a, Collider2D* b) { return a->physicsSerial() < b->physicsSerial(); });
    return found;
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, bool includeTriggers) const {
    struct Closest final : b2RayCastCallback {
        bool triggers = true;
        RaycastHit2D hit;
        // Box2D reports hits in no fixed order. Returning the fraction cuts the ray at this hit,
        // so a later report can only be closer and the last one stored is the nearest.
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            const FixtureLink* link = linkOf(f);
            if (!link || !link->collider || (!triggers && f->IsSensor())) return -1.0f;  // skip
            hit.collider = link->collider;
            hit.point = {p.x, p.y};
            hit.normal = {n.x, n.y};
            hit.fraction = fraction;
            return fraction;  // look only for closer hits from now on
        }
    } cb;
    cb.triggers = includeTriggers;
    Vec2 d = direction.normalized();
    // A direction too short to normalize, or a distance that is zero, negative or NaN, gives an
    // empty hit without a cast.
    if (d.sqrLength() == 0 || !(distance > 0)) return {};
    Vec2 end = origin + d * distance;
    world_->RayCast(&cb, {origin.x, origin.y}, {end.x, end.y});
    // The fraction runs from 0 at the origin to 1 at the end: 0.25 of a distance of 8 is 2.
    if (cb.hit) cb.hit.distance = cb.hit.fraction * distance;
    return cb.hit;
}

}  // namespace gloom
