/*
 * Keeps a component's settings, its object's transform and one Box2D body in agreement. The
 * gravity, damping and velocity setters store their value and also pass it to the body if there is
 * one, so values set earlier are used when ensureBody creates it. Around a step, prepareStep
 * carries object moves and requested moves into the body, and finishStep writes the result back to
 * the transform. The last place exchanged is remembered, so that a write made here is not taken
 * for a move of the object. Angles are degrees for callers and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace gloom {

namespace {

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

// Can be null, so onDisable and onDestroy check it before use.
PhysicsWorld* Rigidbody2D::world() const {
    return scene().findSystem<PhysicsWorld>();
}

// Creates the body on first need and returns the same one afterwards, so forces added before awake
// still have a body to act on.
b2Body* Rigidbody2D::ensureBody() {
    if (body_) return body_;
    PhysicsWorld& w = scene().system<PhysicsWorld>();
    const Transform& t = transform();
    b2BodyDef def;
    def.type = toB2(type_);
    def.position = {t.position().x, t.position().y};
    def.angle = t.eulerAngles().z * kDegToRad;
    def.gravityScale = gravityScale_;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.fixedRotation = freezeRotation_;
    def.linearVelocity = {velocity_.x, velocity_.y};
    def.angularVelocity = angularVelocity_;
    def.enabled = isActiveAndEnabled();
    body_ = w.box2d().CreateBody(&def);
    // Without this record the first prepareStep would compare against stale values and see a move
    // that never happened.
    lastPosition_ = t.position().xy();
    lastAngle_ = t.eulerAngles().z;
    // A body created while disabled is not registered here; onEnable does it later.
    if (def.enabled) w.add(*this);
    return body_;
}

void Rigidbody2D::awake() {
    ensureBody();
    // Colliders that came first made static bodies of their own: they move onto this body.
    std::vector<Collider2D*> colliders;
    object().collectComponentsInChildren(colliders);
    for (Collider2D* c : colliders) {
        if (c->built() && !c->attachedRigidbody()) c->rebuild();
    }
}

void Rigidbody2D::onEnable() {
    ensureBody();
    body_->SetEnabled(true);
    scene().system<PhysicsWorld>().add(*this);
}

// The body is kept, only disabled, so its fixtures and settings are still there when it is enabled
// again.
void Rigidbody2D::onDisable() {
    if (body_) body_->SetEnabled(false);
    if (PhysicsWorld* w = world()) w->remove(*this);
}

void Rigidbody2D::onDestroy() {
    if (!body_) return;
    // Colliders must let go first: Box2D frees a body's fixtures together with the body, which
    // would leave them with dangling pointers.
    for (const Ref<Collider2D>& ref : colliders_) {
        if (Collider2D* c = ref.get()) c->detachFromBody();
    }
    colliders_.clear();
    if (PhysicsWorld* w = world()) {
        w->remove(*this);
        w->box2d().DestroyBody(body_);
    }
    body_ = nullptr;
}

void Rigidbody2D::attachCollider(Collider2D& collider) {
    for (const Ref<Collider2D>& r : colliders_) {
        if (r.get() == &collider) return;
    }
    colliders_.emplace_back(collider);
}

// Also drops references whose collider is already gone.
void Rigidbody2D::detachCollider(Collider2D& collider) {
    std::erase_if(colliders_, [&](const Ref<Collider2D>& r) { return !r || r.get() == &collider; });
}

// Applies a mass set by hand over the one Box2D worked out from the fixtures; without a positive
// set mass, or on a body that is not dynamic, it changes nothing.
void Rigidbody2D::massChanged() {
    if (!body_ || !mass_ || type_ != RigidbodyType2D::Dynamic || *mass_ <= 0) return;
    b2MassData md;
    body_->GetMassData(&md);
    // Inertia scales with mass, so the shape's mass distribution is kept: going from mass 2 to 6
    // turns inertia 0.5 into 1.5. It must run before md.mass is overwritten, as it needs the old
    // value.
    if (md.mass > 0) md.I *= *mass_ / md.mass;
    md.mass = *mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (body_) {
        body_->SetType(toB2(type));
        // SetType makes Box2D recompute the mass from the fixtures, so a mass set by hand has to
        // be applied again.
        massChanged();
    }
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) body_->SetFixedRotation(freeze);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    // Both sources are in radians per second, so one conversion serves both.
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRadToDeg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond * kDegToRad;
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

float Rigidbody2D::mass() const {
    // Box2D reports zero mass for static and kinematic bodies, so for those the mass set by hand
    // is returned instead.
    if (body_ && type_ == RigidbodyType2D::Dynamic) return body_->GetMass();
    return mass_.value_or(0.0f);
}

void Rigidbody2D::setMass(float mass) {
    mass_ = mass;
    massChanged();
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRadToDeg : transform().eulerAngles().z;
}

// A force acts over the coming step, while an impulse changes velocity at once: 6 on a dynamic
// body of mass 2 adds 3 m/s. Both wake a sleeping body.
void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    b2Body* b = ensureBody();
    if (mode == ForceMode2D::Force) {
        b->ApplyForceToCenter({force.x, force.y}, true);
    } else {
        b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    }
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    b2Body* b = ensureBody();
    if (mode == ForceMode2D::Force) {
        b->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
    } else {
        b->ApplyLinearImpulse({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
    }
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    b2Body* b = ensureBody();
    if (mode == ForceMode2D::Force) {
        b->ApplyTorque(torque, true);
    } else {
        b->ApplyAngularImpulse(torque, true);
    }
}

// Only records the target; the next prepareStep uses it, and a later call before then replaces it.
void Rigidbody2D::movePosition(Vec2 position) {
    moveTarget_ = position;
}

void Rigidbody2D::moveRotation(float degrees) {
    moveAngle_ = degrees;
}

bool Rigidbody2D::isAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::prepareStep(float dt) {
    if (!body_) return;
    const Transform& t = transform();
    const Vec2 p = t.position().xy();
    const float a = t.eulerAngles().z;
    if (p != lastPosition_ || a != lastAngle_) {  // the object was moved: the body follows
        body_->SetTransform({p.x, p.y}, a * kDegToRad);
        lastPosition_ = p;
        lastAngle_ = a;
    }
    if (!moveTarget_ && !moveAngle_) return;
    // Read after the object's own move was applied, so a request starts from the new place. A
    // missing position or angle is filled in from the body, which leaves that part unchanged.
    const b2Vec2 at = body_->GetPosition();
    const Vec2 target = moveTarget_.value_or(Vec2{at.x, at.y});
    const float targetAngle = moveAngle_ ? *moveAngle_ * kDegToRad : body_->GetAngle();
    const b2Vec2 step{target.x - at.x, target.y - at.y};
    // Box2D limits how far a body travels in one step. The 0.8 is on squared length, so sweeps
    // stay below about 89% of that limit; longer moves jump. A dt of zero also jumps, which avoids
    // dividing by it.
    if (type_ == RigidbodyType2D::Kinematic && dt > 0 && step.LengthSquared() < 0.8f * b2_maxTranslationSquared) {
        b2Vec2 v = body_->GetLinearVelocity();
        savedVelocity_ = {v.x, v.y};
        savedAngularVelocity_ = body_->GetAngularVelocity();
        // The velocity that closes the gap in exactly dt: 0.1 m with dt 0.02 gives 5 m/s. The
        // body's own velocity was saved above because this overwrites it.
        body_->SetLinearVelocity({(target.x - at.x) / dt, (target.y - at.y) / dt});
        body_->SetAngularVelocity((targetAngle - body_->GetAngle()) / dt);
        sweeping_ = true;
    } else {
        body_->SetTransform({target.x, target.y}, targetAngle);
        jumped_ = true;
    }
    // Cleared so that one request causes one move.
    moveTarget_.reset();
    moveAngle_.reset();
}

void Rigidbody2D::finishStep() {
    if (!body_) return;
    // Gives back the velocity the body had before the sweep; otherwise it would go on drifting at
    // sweep speed in later steps.
    if (sweeping_) {
        body_->SetLinearVelocity({savedVelocity_.x, savedVelocity_.y});
        body_->SetAngularVelocity(savedAngularVelocity_);
        sweeping_ = false;
    }
    // A static body only moves with its object, or by movePosition.
    if (type_ != RigidbodyType2D::Static || jumped_) writeToTransform();
    jumped_ = false;
}

void Rigidbody2D::writeToTransform() {
    Transform& t = transform();
    const b2Vec2 p = body_->GetPosition();
    const Vec3 cur = t.position();
    const Vec3 e = t.eulerAngles();
    // Only x, y and the z angle come from physics; depth and the other two angles stay as the
    // object has them.
    t.setPosition({p.x, p.y, cur.z});
    t.setEulerAngles({e.x, e.y, body_->GetAngle() * kRadToDeg});
    // Read back from the transform rather than copied from the body, since converting angles may
    // round them. prepareStep compares exactly, and the smallest difference would make it reset
    // the body's place.
    lastPosition_ = t.position().xy();
    lastAngle_ = t.eulerAngles().z;
}

}  // namespace gloom
