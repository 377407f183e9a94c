/*
 * Simulates a deformable 2D body as a closed ring of small circles around one shapeless centre
 * point, joined by springs and pulled each step toward a best-fitting copy of the rest shape.
 * build() makes the Box2D bodies and joints, and destroyBodies() drops them; nearly everything
 * else depends on built_ being set between the two. A step needs a fixed order: beginStep()
 * records velocity and touching state, applyForces() and afterSubstep() run for each part,
 * endStep() rereads position and angle and writes the transform, and reportContacts() sends events
 * and applies the bounce from what beginStep() recorded. The points live in points_, edge points
 * first and the centre last, and pending_ and held_ are indexed the same way.
 */
#include "platform/physics/SoftBody.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Polygon2D.h"
#include "platform/scene/Scene.h"

namespace gloom {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Turns counterclockwise for positive radians: (1, 0) by a quarter turn gives (0, 1).
Vec2 rotate(Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// A quarter turn counterclockwise. For an offset r from a centre turning at w radians per second,
// perp(r) * w is the velocity of that point, which is how the methods below use it.
Vec2 perp(Vec2 v) {
    return {-v.y, v.x};
}
Vec2 toVec(b2Vec2 v) {
    return {v.x, v.y};
}
b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

// material_ is dereferenced without a null test in build(), applyMaterial() and bounce(), so it
// must hold an object from the start.
SoftBody::SoftBody() : material_(std::make_shared<PhysicsMaterial2D>()) {}

SoftBody::~SoftBody() = default;

// Looks the world up without demanding one, so callers test the result for null; build() and
// onEnable() use system() instead.
PhysicsWorld* SoftBody::world() const {
    return scene().findSystem<PhysicsWorld>();
}

// ---- lifecycle -------------------------------------------------------------------------------

void SoftBody::awake() {
    // The object's existing collider is reused if there is one. Its reference goes into the link
    // of each edge circle, so outline_ has to be set before build().
    Collider2D* c = object().getComponent<Collider2D>();
    if (!c) c = &object().addComponent<Collider2D>();
    outline_ = Ref<Collider2D>(c);
    c->bindSoftBody(this);
    const Transform& t = transform();
    build(t.position().xy(), t.eulerAngles().z, {});
    // build() leaves its bodies enabled, so they are switched off here when the component is
    // inactive.
    setBodiesEnabled(isActiveAndEnabled());
}

void SoftBody::onEnable() {
    // Without bodies there is nothing to enable or register. registered_ keeps add() and remove()
    // paired when enabling is repeated.
    if (!built_) return;
    setBodiesEnabled(true);
    if (!registered_) {
        scene().system<PhysicsWorld>().add(*this);
        registered_ = true;
    }
}

void SoftBody::onDisable() {
    setBodiesEnabled(false);
    if (registered_) {
        if (PhysicsWorld* w = world()) w->remove(*this);
        registered_ = false;
    }
}

void SoftBody::onDestroy() {
    destroyBodies();
}

void SoftBody::rebuild() {
    if (!awoken()) return;
    // The state must be read before destroyBodies(), because velocity() and position() fall back
    // to other answers once built_ is false.
    Vec2 at = built_ ? position_ : transform().position().xy();
    float a = built_ ? angle() : transform().eulerAngles().z;
    Vec2 v = built_ ? velocity() : Vec2{};
    destroyBodies();
    build(at, a, v);
    setBodiesEnabled(isActiveAndEnabled());
}

void SoftBody::build(Vec2 at, float angleDegrees, Vec2 velocity) {
    PhysicsWorld& w = scene().system<PhysicsWorld>();
    b2World& bw = w.box2d();

    if (!customShape.empty()) {
        shape_ = SoftBodyShape(customShape);
        float edges = 0;
        for (int i = 0; i < shape_.vertexCount(); ++i) {
            edges += distance(shape_.vertex(i), shape_.vertex((i + 1) % shape_.vertexCount()));
        }
        // With no radius given, each circle gets 0.55 of the mean edge length. A square of side 1
        // gets 0.55, so neighbouring circles are 1.1 across at a spacing of 1 and overlap.
        pointRadius_ = pointRadius > 0 ? pointRadius : 0.55f * edges / static_cast<float>(shape_.vertexCount());
    } else {
        const int n = std::max(pointCount, 3);
        // Edge circles a little wider than their spacing, so the ring is closed to thin objects.
        const float k = 0.55f * kTwoPi;
        // Solves p = 0.55 * 2π * (radius - p) / n for p, so the circles overlap while their outer
        // sides still reach the full radius. With radius 1 and 16 points, k is about 3.456 and p
        // about 0.178; the ring lies at 0.822 with a spacing of 0.323, and 0.55 of that is 0.178
        // again.
        pointRadius_ = pointRadius > 0 ? pointRadius : k * radius / (static_cast<float>(n) + k);
        // The floor keeps the ring from collapsing to a point or turning inside out when the given
        // point radius is as large as the body.
        shape_ = SoftBodyShape::circle(std::max(radius - pointRadius_, 0.01f), n);
    }
    const int n = shape_.vertexCount();
    const float a = angleDegrees * kDegToRad;

    // Angles of the rest shape about its centre, unwrapped in the winding's direction.
    restAngles_.assign(static_cast<std::size_t>(n), 0.0f);
    starShaped_ = true;
    const float turn = shape_.winding() ? 1.0f : -1.0f;
    for (int i = 0; i < n; ++i) {
        const Vec2 v = shape_.vertex(i);
        float ang = std::atan2(v.y, v.x);
        if (i > 0) {
            const float prev = restAngles_[static_cast<std::size_t>(i - 1)];
            // Takes the shortest step from the previous angle, so the sequence doesn't jump at ±π.
            // From 3.0 to a raw -3.0 the difference of -6.0 becomes 0.283, and the stored angle is
            // 3.283.
            ang = prev + std::remainder(ang - prev, kTwoPi);
            // One step against the winding, or of zero length, means the vertices don't run in
            // angle order about the centre, and keepInOrder() then leaves the ring alone.
            starShaped_ = starShaped_ && (ang - prev) * turn > 0;
        }
        restAngles_[static_cast<std::size_t>(i)] = ang;
    }
    // The whole ring must also go round just once. From first to last vertex an even ring covers n
    // - 1 gaps: with 8 points that is 315 degrees, plus one gap of 45 less a full turn gives 0. A
    // ring going round twice is off by far more than the one gap allowed.
    starShaped_ = starShaped_ && n >= 3 &&
                  std::fabs(restAngles_.back() - restAngles_.front() + turn * kTwoPi / static_cast<float>(n) -
                            turn * kTwoPi) < kTwoPi / static_cast<float>(n);

    points_.clear();
    points_.reserve(static_cast<std::size_t>(n) + 1);
    // Index n is the centre point, marked by the false flag. All elements are made before any
    // fixture exists, because fixtures keep pointers to the links reached through them and points_
    // must not reallocate after that.
    for (int i = 0; i <= n; ++i) points_.emplace_back(*this, i, i < n);

    for (int i = 0; i <= n; ++i) {
        PointMass& pm = points_[static_cast<std::size_t>(i)];
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = toB2(i < n ? at + rotate(shape_.vertex(i), a) : at);
        def.fixedRotation = true;  // edge circles slide on what they touch instead of rolling
        def.gravityScale = 0;      // the body applies its own gravity
        def.allowSleep = false;
        def.linearVelocity = toB2(velocity);
        pm.setB2(bw.CreateBody(&def));
        if (i == n) continue;  // the centre has no shape
        pm.link() = {outline_.get(), this, i};
        b2CircleShape circle;
        circle.m_radius = pointRadius_;
        b2FixtureDef fd;
        fd.shape = &circle;
        // Only a provisional mass comes from this density; applyMassAndSprings() replaces it with
        // an equal share of mass_.
        fd.density = 1;
        fd.friction = material_->friction;
        fd.restitution = 0;        // the body bounces as a whole (see bounce)
        fd.filter.groupIndex = 0;  // the world's filter keeps ring neighbours apart
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&pm.link());
        pm.b2()->CreateFixture(&fd);
    }
    lastFriction_ = material_->friction;
    lastBounciness_ = material_->bounciness;

    springs_.clear();
    // Makes a spring at rest in the placed shape. Only the frequency is stored with the joint,
    // since the stiffness depends on masses that are not final yet.
    auto spring = [&](int ia, int ib, float frequency, float minScale, float maxScale) {
        b2Body* ba = points_[static_cast<std::size_t>(ia)].b2();
        b2Body* bb = points_[static_cast<std::size_t>(ib)].b2();
        b2DistanceJointDef jd;
        jd.bodyA = ba;
        jd.bodyB = bb;
        jd.collideConnected = false;
        // Measured from the bodies just placed, so the rest shape starts without tension. The
        // limits scale with it: a length of 0.5 with a maxScale of 1.6 can stretch to 0.8.
        jd.length = (bb->GetPosition() - ba->GetPosition()).Length();
        jd.minLength = jd.length * minScale;
        jd.maxLength = jd.length * maxScale;
        springs_.push_back({static_cast<b2DistanceJoint*>(bw.CreateJoint(&jd)), frequency});
    };
    // The ring closes through the modulo: the last point is joined to point 0.
    for (int i = 0; i < n; ++i) spring(i, (i + 1) % n, edgeFrequency, edgeMin, 2.0f);
    for (int i = 0; i < n; ++i) spring(i, n, centreFrequency, centreMin, 1.6f);

    // pending_ has a slot for the centre as well, whereas touching_ covers just the edge points,
    // the only ones with a shape.
    pending_.assign(static_cast<std::size_t>(n) + 1, Vec2{});
    touching_.assign(static_cast<std::size_t>(n), 0);
    held_.clear();
    built_ = true;
    // Lets sendCollisionEvent() notice that a listener rebuilt the body, which makes its collected
    // fixture pointers stale.
    ++generation_;
    // Has to follow the springs and built_ = true: it returns early when not built and sets the
    // stiffness of the joints listed in springs_.
    applyMassAndSprings();
    if (kinematic_) {
        setVelocity({});
        hold();
    }
    // position_ takes the requested place itself, and lastMean_ the present mean, so
    // refreshFrame() sees no movement and keeps it exactly.
    position_ = at;
    lastMean_ = edgeMean();
    // Set before refreshFrame(), which only adds the shortest correction. A requested 450 degrees
    // therefore stays 450 instead of falling back to the fitted 90.
    angle_ = a;
    refreshFrame();
    writeTransform();
}

void SoftBody::destroyBodies() {
    if (!built_) return;
    built_ = false;
    // If the world is already gone there is nothing to destroy the bodies through, and just the
    // lists are cleared.
    if (PhysicsWorld* w = world()) {
        for (PointMass& pm : points_) {
            if (pm.b2()) w->box2d().DestroyBody(pm.b2());  // with its joints
        }
    }
    points_.clear();
    springs_.clear();
    pending_.clear();
    touching_.clear();
    held_.clear();
}

void SoftBody::setBodiesEnabled(bool on) {
    for (PointMass& pm : points_) {
        if (pm.b2() && pm.b2()->IsEnabled() != on) pm.b2()->SetEnabled(on);
    }
}

// Shares mass_ equally among the edge points and the centre, then derives the springs from those
// masses. A mass of 34 over 16 edge points and the centre gives 2 each. Other methods average
// points without weights and rely on this equality.
void SoftBody::applyMassAndSprings() {
    if (!built_) return;
    const float m = mass_ / static_cast<float>(points_.size());
    for (PointMass& pm : points_) {
        b2MassData md;
        md.mass = m;
        md.center.SetZero();
        // The moment of inertia of a solid disc, half of mass times radius squared.
        md.I = 0.5f * m * pointRadius_ * pointRadius_;
        pm.b2()->SetMassData(&md);
    }
    for (Spring& s : springs_) {
        float stiffness = 0, damping = 0;
        // Must run after the masses are set, since the stiffness is computed from both bodies'
        // masses. This way the springs keep their frequency when the mass changes: a doubled mass
        // doubles the stiffness.
        b2LinearStiffness(stiffness, damping, s.frequency, springDamping, s.joint->GetBodyA(), s.joint->GetBodyB());
        s.joint->SetStiffness(stiffness);
        s.joint->SetDamping(damping);
    }
}

void SoftBody::applyMaterial() {
    // The material is shared and its fields can change without a call to this class, so the values
    // last applied are compared at each beginStep().
    if (material_->friction == lastFriction_ && material_->bounciness == lastBounciness_) return;
    for (PointMass& pm : points_) {
        // Only friction goes to the fixtures. Their restitution stays 0, and bounce() reads the
        // bounciness from the material directly.
        for (b2Fixture* f = pm.b2()->GetFixtureList(); f; f = f->GetNext()) f->SetFriction(material_->friction);
    }
    lastFriction_ = material_->friction;
    lastBounciness_ = material_->bounciness;
}

void SoftBody::setMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    material_ = material ? std::move(material) : std::make_shared<PhysicsMaterial2D>();
    if (built_) applyMaterial();
}

void SoftBody::setMass(float mass) {
    // Written as a negation so that NaN is rejected together with zero and negative values.
    if (!(mass > 0)) return;
    mass_ = mass;
    applyMassAndSprings();
}

// ---- frame -----------------------------------------------------------------------------------

Vec2 SoftBody::edgeMean() const {
    const int n = edgePointMassCount();
    Vec2 c;
    for (int i = 0; i < n; ++i) c += points_[static_cast<std::size_t>(i)].position();
    return n > 0 ? c / static_cast<float>(n) : c;
}

void SoftBody::refreshFrame() {
    const int n = shape_.vertexCount();
    if (!built_ || n == 0) return;
    const Vec2 c = edgeMean();
    // The body's position follows the mean of its edge points by the mean's change, so that a body
    // at rest keeps exactly the place it was put at (the mean itself carries rounding).
    const Vec2 moved = c - lastMean_;
    // The threshold is a squared length, so it corresponds to a move of 0.00001. Larger moves snap
    // to the mean, and smaller ones are added so that slow drift is still followed.
    position_ = moved.sqrLength() > 1e-10f ? c : position_ + moved;
    lastMean_ = c;
    float num = 0, den = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 r = points_[static_cast<std::size_t>(i)].position() - c;
        Vec2 b = shape_.vertex(i);
        // The sums of cross and dot products give the sine and cosine parts of the rotation that
        // best lays the rest shape over the points. For a single vertex (1, 0) now at (0, 1) they
        // are 1 and 0, a fit of a quarter turn.
        num += cross(b, r);
        den += dot(b, r);
    }
    if (num != 0 || den != 0) {
        float fit = std::atan2(num, den);
        // Adds the shortest difference so that angle_ counts full turns: from 3.1 to a fit of -3.1
        // it goes on to about 3.183 rather than jumping back.
        angle_ += std::remainder(fit - angle_, kTwoPi);
    }
}

void SoftBody::writeTransform() {
    Transform& t = transform();
    const Vec3 cur = t.position();
    t.setPosition({position_.x, position_.y, cur.z});
    // Read back from the transform instead of copied from position_, so rounding inside the
    // transform isn't mistaken for an outside move by the exact comparison in beginStep().
    lastWritten_ = t.position().xy();
    transformWritten_ = true;
}

Vec2 SoftBody::position() const {
    return built_ ? position_ : transform().position().xy();
}

float SoftBody::angle() const {
    return angle_ * kRadToDeg;
}

// Shifts the points without touching their velocities. The held places move too, otherwise
// afterSubstep() would pull a kinematic body back to where it was.
void SoftBody::moveBy(Vec2 delta) {
    for (PointMass& pm : points_) {
        b2Body* b = pm.b2();
        b->SetTransform(b->GetPosition() + toB2(delta), b->GetAngle());
    }
    for (Vec2& h : held_) h += delta;
}

void SoftBody::setPosition(Vec2 p) {
    if (!built_) {
        Vec3 cur = transform().position();
        transform().setPosition({p.x, p.y, cur.z});
        return;
    }
    moveBy(p - position_);
    position_ = p;
    // Takes the new mean as the reference, so the next refreshFrame() doesn't count this move a
    // second time.
    lastMean_ = edgeMean();
    writeTransform();
}

// Turns positions, velocities and held places about position_, so the motion turns along with the
// shape. The transform is not written here.
void SoftBody::rotateBy(float degrees) {
    const float r = degrees * kDegToRad;
    const Vec2 c = position_;
    for (PointMass& pm : points_) {
        b2Body* b = pm.b2();
        b->SetTransform(toB2(c + rotate(toVec(b->GetPosition()) - c, r)), b->GetAngle());
        // The direction of travel turns with the body: a point moving right moves up after a turn
        // of 90 degrees.
        b->SetLinearVelocity(toB2(rotate(toVec(b->GetLinearVelocity()), r)));
    }
    for (Vec2& h : held_) h = c + rotate(h - c, r);
    lastMean_ = edgeMean();
    angle_ += r;
}

void SoftBody::setAngle(float degrees) {
    if (!built_) {
        angle_ = degrees * kDegToRad;
        return;
    }
    rotateBy(degrees - angle());
    // Replaces the sum built up by rotateBy() with the exact value asked for.
    angle_ = degrees * kDegToRad;
}

// Mean velocity weighted by mass, which is total momentum over total mass; zero while not built.
Vec2 SoftBody::velocity() const {
    if (!built_) return {};
    Vec2 sum;
    float m = 0;
    for (const PointMass& pm : points_) {
        float mi = pm.b2()->GetMass();
        sum += pm.velocity() * mi;
        m += mi;
    }
    return m > 0 ? sum / m : Vec2{};
}

void SoftBody::setVelocity(Vec2 v) {
    for (PointMass& pm : points_) pm.setVelocity(v);
}

// Angular momentum about the centre of mass divided by the inertia, giving the spin of the rigid
// turn closest to the points' motion. A unit mass at (2, 0) from the centre, moving at (0, 4)
// relative to it, has 8 / 4 = 2 radians per second, about 114.6 degrees.
float SoftBody::angularVelocity() const {
    if (!built_) return 0;
    Vec2 c, vc;
    float m = 0;
    for (const PointMass& pm : points_) {
        float mi = pm.b2()->GetMass();
        c += pm.position() * mi;
        vc += pm.velocity() * mi;
        m += mi;
    }
    // The inertia test at the end likewise avoids a division by zero when all points coincide.
    if (m <= 0) return 0;
    c = c / m;
    vc = vc / m;
    float l = 0, inertia = 0;
    for (const PointMass& pm : points_) {
        float mi = pm.b2()->GetMass();
        Vec2 r = pm.position() - c;
        l += mi * cross(r, pm.velocity() - vc);
        inertia += mi * r.sqrLength();
    }
    return inertia > 0 ? l / inertia * kRadToDeg : 0.0f;
}

void SoftBody::setAngularVelocity(float degreesPerSecond) {
    if (!built_) return;
    const Vec2 v = velocity();
    const float w = degreesPerSecond * kDegToRad;
    const Vec2 c = position_;
    // Each velocity is overwritten with a pure rigid motion, so the body's mean speed is carried
    // over but any wobble between the points is lost.
    for (PointMass& pm : points_) pm.setVelocity(v + perp(pm.position() - c) * w);
}

// Records where each point is now. afterSubstep() puts a kinematic body's points back here, since
// they remain dynamic bodies that the solver can push.
void SoftBody::hold() {
    held_.resize(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) held_[i] = points_[i].position();
}

void SoftBody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (!built_) return;
    if (kinematic_) {
        setVelocity({});
        hold();
    } else {
        held_.clear();
    }
}

bool SoftBody::isAwake() const {
    for (const PointMass& pm : points_) {
        if (pm.b2()->IsAwake()) return true;
    }
    return false;
}

void SoftBody::setAwake(bool awake) {
    for (PointMass& pm : points_) pm.b2()->SetAwake(awake);
}

// The body's own gravity wins over the world's, and the fixed value serves only when there is no
// world.
Vec2 SoftBody::gravity() const {
    if (ownGravity_) return *ownGravity_;
    PhysicsWorld* w = world();
    return w ? w->gravity() : Vec2{0, -9.81f};
}

// Rotation and translation only; the object's scale plays no part. angle_ is in radians, unlike
// the degrees that angle() returns.
Vec2 SoftBody::localToWorld(Vec2 local) const {
    return position() + rotate(local, angle_);
}
Vec2 SoftBody::worldToLocal(Vec2 world) const {
    return rotate(world - position(), -angle_);
}
Vec2 SoftBody::localToWorldDirection(Vec2 local) const {
    return rotate(local, angle_);
}
Vec2 SoftBody::worldToLocalDirection(Vec2 world) const {
    return rotate(world, -angle_);
}

// Compares squared distances to the circle centres. On a tie the lower index wins, and the result
// is -1 when the body isn't built.
int SoftBody::closestEdgePointMass(Vec2 worldPoint) const {
    int best = -1;
    float bestD = 0;
    for (int i = 0; i < edgePointMassCount() && built_; ++i) {
        float d = (points_[static_cast<std::size_t>(i)].position() - worldPoint).sqrLength();
        if (best < 0 || d < bestD) {
            best = i;
            bestD = d;
        }
    }
    return best;
}

// The outline runs through the centres of the edge circles, so it lies pointRadius_ inside the
// surface that collides. containsWorldPoint() tests against this same inner polygon.
void SoftBody::worldOutline(std::vector<Vec2>& out) const {
    out.clear();
    if (!built_) return;
    const int n = edgePointMassCount();
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(points_[static_cast<std::size_t>(i)].position());
}

std::vector<Vec2> SoftBody::worldOutline() const {
    std::vector<Vec2> out;
    worldOutline(out);
    return out;
}

bool SoftBody::containsWorldPoint(Vec2 worldPoint) const {
    if (!built_) return false;
    return polygonContains(worldOutline(), worldPoint);
}

// ---- forces ----------------------------------------------------------------------------------

void SoftBody::addForce(Vec2 force) {
    if (!built_) return;
    const float share = 1.0f / static_cast<float>(points_.size());  // equal point masses
    for (Vec2& f : pending_) f += force * share;
}

void SoftBody::addForceAtLocalPoint(Vec2 force, Vec2 localPoint) {
    addForceAtPosition(force, localToWorld(localPoint));
}

void SoftBody::addForceAtPosition(Vec2 force, Vec2 worldPoint) {
    if (!built_) return;
    addForce(force);
    // The turning part, spread over the point masses as the torque of a rigid turn.
    Vec2 c;
    for (const PointMass& pm : points_) c += pm.position();
    c = c / static_cast<float>(points_.size());
    // Each point gets a force at right angles to its offset and proportional to it. These sum to
    // zero, because the offsets from the mean do, and their torques sum to the wanted one. Two
    // points at distance 1 on opposite sides have inertia 2; a torque of 4 gives each a force of 2
    // at arm 1, together 4.
    const float torque = cross(worldPoint - c, force);
    float inertia = 0;
    for (const PointMass& pm : points_) inertia += (pm.position() - c).sqrLength();
    if (inertia <= 0) return;
    for (std::size_t i = 0; i < points_.size(); ++i)
        pending_[i] += perp(points_[i].position() - c) * (torque / inertia);
}

// ---- the step --------------------------------------------------------------------------------

void SoftBody::beginStep() {
    if (!built_) return;
    // Picks up edits made to the shared material since the last step.
    applyMaterial();
    const Vec2 tp = transform().position().xy();
    if (transformWritten_ && tp != lastWritten_) {  // the object was moved: the body goes with it
        moveBy(tp - position_);
        position_ = tp;
        lastMean_ = edgeMean();
        writeTransform();
    }
    if (kinematic_) {
        setVelocity({});
        // Forces added while kinematic are dropped rather than saved up for release.
        std::fill(pending_.begin(), pending_.end(), Vec2{});
        return;
    }
    const int n = edgePointMassCount();
    Vec2 vc;
    for (const PointMass& pm : points_) vc += pm.velocity();
    // Kept for bounce(), which needs the approach speed from before the solver stops the points at
    // the surface.
    velocityBefore_ = vc / static_cast<float>(points_.size());
    // Taken before the solver runs, so that bounce() can tell a new strike from a contact that was
    // already there.
    for (int i = 0; i < n; ++i) touching_[static_cast<std::size_t>(i)] = touchingSolid(i) ? 1 : 0;
}

int SoftBody::substepsWanted(float dt, const PhysicsWorld& w) const {
    // A body that would move more than three quarters of its size in one step toward anything
    // fixed is stepped in parts: otherwise a hard strike flattens it against what it hits. Box2D
    // sweeps only against fixed things, so near moving bodies (another blob) each part moves it
    // less than its edge circles' radius.
    if (!built_ || kinematic_) return 1;
    float fastest = 0, size = 0;
    for (const PointMass& pm : points_) fastest = std::max(fastest, pm.velocity().sqrLength());
    for (Vec2 v : shape_.vertices()) size = std::max(size, v.length());
    size += pointRadius_;
    const float travel = std::sqrt(fastest) * dt;
    // Moving less than one point radius needs no division, and this skips the world query for slow
    // bodies.
    if (!(travel > pointRadius_)) return 1;
    b2AABB box;
    // Grown by the travel on every side, whatever the direction of motion.
    box.lowerBound = toB2(position_ - Vec2{size + travel, size + travel});
    box.upperBound = toB2(position_ + Vec2{size + travel, size + travel});
    struct Near final : b2QueryCallback {
        const SoftBody* self = nullptr;
        bool fixed = false;
        bool moving = false;
        bool ReportFixture(b2Fixture* f) override {
            const auto* link = reinterpret_cast<const FixtureLink*>(f->GetUserData().pointer);
            // Returning true continues the query. Sensors and the body's own circles are passed
            // over, and whatever isn't static counts as moving.
            if (f->IsSensor() || (link && link->softBody == self)) return true;
            (f->GetBody()->GetType() == b2_staticBody ? fixed : moving) = true;
            return !moving;  // nothing more to learn once a moving body is near
        }
    } near;
    near.self = this;
    w.box2d().QueryAABB(&near, box);
    int parts = 1;
    // Each part then moves at most about one point radius: a travel of 1 with a radius of 0.18
    // gives 6 parts. Near fixed things alone, the same travel with a size of 1 exceeds 0.75 and
    // gives 1 / 0.5 = 2.
    if (near.moving) parts = static_cast<int>(std::ceil(travel / pointRadius_));
    if (near.fixed && travel > 0.75f * size)
        parts = std::max(parts, static_cast<int>(std::ceil(travel / (0.5f * size))));
    // The cap bounds the cost of a very fast body; beyond it the parts grow longer again.
    return std::min(8, parts);
}

void SoftBody::applyForces(bool lastPart) {
    if (!built_) return;
    if (kinematic_) {
        setVelocity({});
        return;
    }

    // Shape matching: each point mass is pulled toward its place in the rest shape laid over the
    // body's centre of mass at the best-fitting angle, and its motion relative to the body's rigid
    // motion is damped. Both sum to no net force and no net torque.
    const int n = shape_.vertexCount();
    const std::size_t count = points_.size();
    const float m = mass_ / static_cast<float>(count);
    Vec2 c, vc;
    for (const PointMass& pm : points_) {
        c += pm.position();
        vc += pm.velocity();
    }
    c = c / static_cast<float>(count);
    vc = vc / static_cast<float>(count);
    float num = 0, den = 0, l = 0, inertia = 0;
    for (int i = 0; i < n; ++i) {
        const PointMass& pm = points_[static_cast<std::size_t>(i)];
        Vec2 r = pm.position() - c;
        Vec2 b = shape_.vertex(i);
        num += cross(b, r);
        den += dot(b, r);
    }
    for (const PointMass& pm : points_) {
        Vec2 r = pm.position() - c;
        l += cross(r, pm.velocity() - vc);
        inertia += r.sqrLength();
    }
    // If both sums are zero there is no fitted angle, and the last known one is used.
    const float fit = (num != 0 || den != 0) ? std::atan2(num, den) : angle_;
    const float spin = inertia > 0 ? l / inertia : 0.0f;
    // Turns a frequency in hertz and a damping ratio into spring constants per unit of mass. At 2
    // Hz, w is about 12.57 and k about 158; a ratio of 1 makes d critical damping. The force below
    // multiplies them by the point's mass, so the response doesn't depend on mass_.
    const float w = kTwoPi * shapeFrequency;
    const float k = w * w;
    const float d = 2.0f * shapeDamping * w;
    const Vec2 g = gravityEnabled_ ? gravity() : Vec2{};

    for (std::size_t i = 0; i < count; ++i) {
        PointMass& pm = points_[i];
        const Vec2 x = pm.position();
        const Vec2 v = pm.velocity();
        // The centre point has no vertex in the rest shape, so its target is the centre of mass
        // itself.
        const Vec2 target = static_cast<int>(i) < n ? c + rotate(shape_.vertex(static_cast<int>(i)), fit) : c;
        const Vec2 rigidV = vc + perp(x - c) * spin;
        // Forces added between steps act, whole, in every part of a divided step.
        Vec2 f = pending_[i] + g * m + ((target - x) * k + (rigidV - v) * d) * m;
        pm.b2()->ApplyForceToCenter(toB2(f), true);
        if (lastPart) pending_[i] = {};
    }
}

void SoftBody::afterSubstep() {
    if (!built_) return;
    bool sound = true;
    // One bad point spoils the means that all the others are measured against, so the whole body
    // is reset, not just that point.
    for (const PointMass& pm : points_) sound = sound && finite(pm.position()) && finite(pm.velocity());
    if (!sound) {
        // Never expected; if the solver ever fails, put the rest shape back where the body was.
        for (std::size_t i = 0; i < points_.size(); ++i) {
            b2Body* b = points_[i].b2();
            // position_ and angle_ are refreshed only in endStep(), so during the parts of a step
            // they still describe the last completed frame.
            Vec2 at = static_cast<int>(i) < shape_.vertexCount() ? localToWorld(shape_.vertex(static_cast<int>(i)))
                                                                 : position_;
            b->SetTransform(toB2(at), 0);
            b->SetLinearVelocity({0, 0});
        }
    }
    if (kinematic_) {
        for (std::size_t i = 0; i < points_.size() && i < held_.size(); ++i) {
            b2Body* b = points_[i].b2();
            b->SetTransform(toB2(held_[i]), b->GetAngle());
            b->SetLinearVelocity({0, 0});
        }
    } else {
        // Reordering moves points, and the rigid motion used by limitDeformation() depends on
        // their offsets, so the velocity limit comes second.
        keepInOrder();
        limitDeformation();
    }
}

void SoftBody::endStep() {
    if (!built_) return;
    refreshFrame();
    writeTransform();
}

// Splits each point's velocity into the body's rigid motion and a remainder, and cuts only the
// remainder, so a fast or spinning body isn't slowed as a whole.
void SoftBody::limitDeformation() {
    const std::size_t count = points_.size();
    Vec2 c, vc;
    for (const PointMass& pm : points_) {
        c += pm.position();
        vc += pm.velocity();
    }
    c = c / static_cast<float>(count);
    vc = vc / static_cast<float>(count);
    float l = 0, inertia = 0;
    for (const PointMass& pm : points_) {
        Vec2 r = pm.position() - c;
        l += cross(r, pm.velocity() - vc);
        inertia += r.sqrLength();
    }
    const float spin = inertia > 0 ? l / inertia : 0.0f;
    float size = 0;
    for (Vec2 v : shape_.vertices()) size = std::max(size, v.length());
    // The limit grows with the body: a rate of 10 allows 10 units per second at an outer size of
    // 1, and 20 at a size of 2.
    const float limit = maxDeformationRate * (size + pointRadius_);
    const float max2 = limit * limit;
    // A point's velocity apart from the body's turning motion, clamped to the limit (`clamped` tells).
    // Worked out again where it is used rather than kept: each point's comes from its own velocity and
    // the body's motion, which setting another point's velocity leaves as it was.
    auto relativeOf = [&](std::size_t i, bool& clamped) {
        const Vec2 rigid = vc + perp(points_[i].position() - c) * spin;
        Vec2 relative = points_[i].velocity() - rigid;
        const float s2 = relative.sqrLength();
        if (s2 > max2) {
            relative = relative * (limit / std::sqrt(s2));
            clamped = true;
        }
        return std::pair{rigid, relative};
    };
    bool clamped = false;
    Vec2 mean;
    // This first pass adds up the clamped remainders and finds out whether any was clamped. If
    // none was, no velocity is written.
    for (std::size_t i = 0; i < count; ++i) mean += relativeOf(i, clamped).second;
    if (!clamped) return;
    mean = mean / static_cast<float>(count);  // the body's own motion stays as it was
    for (std::size_t i = 0; i < count; ++i) {
        const auto [rigid, relative] = relativeOf(i, clamped);
        // Subtracting the mean restores the momentum that clamping took. Remainders of 9, -3, -3
        // and -3 with a limit of 6 become 6, -3, -3 and -3, with a mean of -0.75; the results 6.75
        // and three times -2.25 sum to zero again. A point may thus end slightly above the limit.
        points_[i].setVelocity(rigid + relative - mean);
    }
}

void SoftBody::keepInOrder() {
    // The edge points keep the angular order of the rest shape about the body's centre: a ring whose
    // points run in angle order about a point inside it never crosses itself. A point squeezed out
    // of its place (along a wall, in a hard corner) is put back between its neighbours.
    const int n = edgePointMassCount();
    if (!starShaped_ || n < 3) return;
    Vec2 c;
    for (int i = 0; i < n; ++i) c += points_[static_cast<std::size_t>(i)].position();
    c = c / static_cast<float>(n);
    const float turn = shape_.winding() ? 1.0f : -1.0f;
    const float gap = kTwoPi / static_cast<float>(n);
    // A fifth of the even spacing: with 16 points the gap is 22.5 degrees and neighbours must stay
    // 4.5 apart.
    const float minGap = 0.2f * gap;
    // Each point's angle, taken near its rest angle at the body's current angle, in winding order
    // (so that it increases along the ring).
    float angles[256];
    // The angles sit in a fixed array on the stack, so larger rings are left unordered instead of
    // overrunning it.
    if (n > 256) return;
    for (int i = 0; i < n; ++i) {
        const Vec2 r = points_[static_cast<std::size_t>(i)].position() - c;
        const float expected = restAngles_[static_cast<std::size_t>(i)] + angle_;
        const float actual = expected + std::remainder(std::atan2(r.y, r.x) - expected, kTwoPi);
        // For a clockwise ring the sign flips, so -1 then -2 becomes 1 then 2 and the code below
        // handles increasing angles only. The sign is put back before the points are moved.
        angles[i] = actual * turn;
    }
    // The gap after the last point wraps to the first one, a full turn further on.
    auto gapAfter = [&](int i) { return i + 1 < n ? angles[i + 1] - angles[i] : angles[0] + kTwoPi - angles[n - 1]; };
    bool ordered = true;
    for (int i = 0; i < n && ordered; ++i) ordered = gapAfter(i) >= minGap;
    if (ordered) return;
    // Each correction is visible to the next point at once and can disturb a neighbour already
    // handled, hence the repeated passes. Three is the limit even if some gaps are still short.
    for (int pass = 0; pass < 3; ++pass) {
        bool changed = false;
        for (int i = 0; i < n; ++i) {
            const float before = i > 0 ? angles[i - 1] : angles[n - 1] - kTwoPi;
            const float after = i + 1 < n ? angles[i + 1] : angles[0] + kTwoPi;
            float want = angles[i];
            // With less than two minimum gaps between the neighbours, std::clamp would get a lower
            // bound above its upper one, so the middle is taken. With a minimum of 4.5 degrees,
            // neighbours at 10 and 16 give 13, while neighbours at 10 and 40 move a point at 8 to
            // 14.5.
            if (after - before < 2 * minGap) {
                want = 0.5f * (before + after);
            } else {
                want = std::clamp(want, before + minGap, after - minGap);
            }
            if (want != angles[i]) {
                angles[i] = want;
                changed = true;
            }
        }
        if (!changed) break;
    }
    for (int i = 0; i < n; ++i) {
        b2Body* b = points_[static_cast<std::size_t>(i)].b2();
        const Vec2 r = toVec(b->GetPosition()) - c;
        const float now = std::atan2(r.y, r.x);
        const float want = angles[i] * turn;
        // Points already at their angle are skipped, so rounding doesn't shift them.
        if (std::fabs(std::remainder(want - now, kTwoPi)) < 1e-6f) continue;
        const float len = r.length();
        // Only the direction from the centre changes. The distance, and so any squashing or
        // stretching, stays.
        b->SetTransform(toB2(c + Vec2{std::cos(want), std::sin(want)} * len), b->GetAngle());
    }
}

// Fixtures without a link count as foreign, so their contacts are not filtered out.
bool SoftBody::ownContact(const b2Contact& c) const {
    const auto* la =
        reinterpret_cast<const FixtureLink*>(const_cast<b2Contact&>(c).GetFixtureA()->GetUserData().pointer);
    const auto* lb =
        reinterpret_cast<const FixtureLink*>(const_cast<b2Contact&>(c).GetFixtureB()->GetUserData().pointer);
    return la && lb && la->softBody == this && lb->softBody == this;
}

bool SoftBody::touchingSolid(int index) const {
    for (b2ContactEdge* ce = points_[static_cast<std::size_t>(index)].b2()->GetContactList(); ce; ce = ce->next) {
        const b2Contact* c = ce->contact;
        if (c->IsTouching() && c->IsEnabled() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor() &&
            !ownContact(*c)) {
            return true;
        }
    }
    return false;
}

void SoftBody::reportContacts(PhysicsWorld& w) {
    // A listener may destroy this component, so no member may be read after the events until self
    // has been tested.
    Ref<SoftBody> self(this);
    sendCollisionEvent(w);
    if (!self || !built_ || kinematic_) return;
    bounce(w);
    // Runs after bounce() because the bounce changes the velocities; the speed cap comes last so
    // that it holds for the final values.
    limitDeformation();
    const float max2 = maxSpeed * maxSpeed;
    for (PointMass& pm : points_) {
        Vec2 v = pm.velocity();
        float s2 = v.sqrLength();
        if (s2 > max2) pm.setVelocity(v * (maxSpeed / std::sqrt(s2)));
    }
}

void SoftBody::bounce(const PhysicsWorld& w) {
    // Find the hardest new strike of this step: an edge point that touches something solid now and
    // did not before, measured by the body's own approach speed toward the surface.
    const int n = edgePointMassCount();
    // Starting at the threshold means that slower strikes are never picked, and an unchanged value
    // below says there was no bounce.
    float best = bounceThreshold;
    float bestBounciness = 0;
    float otherNormalSpeed = 0;
    Vec2 normal;
    for (int i = 0; i < n; ++i) {
        if (touching_[static_cast<std::size_t>(i)]) continue;
        b2Body* body = points_[static_cast<std::size_t>(i)].b2();
        for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
            b2Contact* c = ce->contact;
            if (!c->IsTouching() || !c->IsEnabled()) continue;
            b2Fixture* fa = c->GetFixtureA();
            b2Fixture* fb = c->GetFixtureB();
            if (fa->IsSensor() || fb->IsSensor() || w.contactIgnored(fa, fb) || ownContact(*c)) continue;
            // Box2D's normal points from fixture A to fixture B, so it is reversed when this body
            // is B.
            const bool selfIsA = fa->GetBody() == body;
            b2Fixture* other = selfIsA ? fb : fa;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            const Vec2 nrm = selfIsA ? toVec(wm.normal) : -toVec(wm.normal);  // toward the other side
            const Vec2 at = c->GetManifold()->pointCount > 0 ? toVec(wm.points[0]) : toVec(body->GetPosition());
            const Vec2 otherV = toVec(other->GetBody()->GetLinearVelocityFromWorldPoint(toB2(at)));
            // Uses the whole body's speed from before the step, relative to the surface at the
            // contact, so a moving platform adds to or takes from the blow.
            const float approach = dot(velocityBefore_ - otherV, nrm);
            if (approach > best) {
                best = approach;
                normal = nrm;
                // The bouncier of the two sides decides. The values belong to the hardest strike,
                // not to the bounciest contact.
                bestBounciness = std::max(material_->bounciness, other->GetRestitution());
                otherNormalSpeed = dot(otherV, nrm);
            }
        }
    }
    if (best <= bounceThreshold) return;

    // The body leaves as a ball would; most of the blow's deformation speed is absorbed.
    const std::size_t count = points_.size();
    Vec2 c, vc;
    for (const PointMass& pm : points_) {
        c += pm.position();
        vc += pm.velocity();
    }
    c = c / static_cast<float>(count);
    vc = vc / static_cast<float>(count);
    float l = 0, inertia = 0;
    for (const PointMass& pm : points_) {
        Vec2 r = pm.position() - c;
        l += cross(r, pm.velocity() - vc);
        inertia += r.sqrLength();
    }
    const float spin = inertia > 0 ? l / inertia : 0.0f;
    const float along = dot(vc, normal);
    const float away = otherNormalSpeed - bestBounciness * best;  // normal speed after the bounce
    // The normal points into the surface, so leaving is negative. Striking a still floor at 10
    // with bounciness 0.5 gives away = -5; if the solver left along at 0, the body gains 5 upward.
    // The minimum keeps a body that is already leaving faster from being slowed.
    const Vec2 newVc = vc + normal * (std::min(along, away) - along);
    for (PointMass& pm : points_) {
        const Vec2 r = pm.position() - c;
        const Vec2 rigid = vc + perp(r) * spin;
        const Vec2 relative = pm.velocity() - rigid;
        // Spin is kept whole, while the points' motion against each other is scaled: an impactKeep
        // of 0.25 leaves a quarter of it.
        pm.setVelocity(newVc + perp(r) * spin + relative * impactKeep);
    }
}

// ---- collision events ------------------------------------------------------------------------

int SoftBody::addCollisionListener(Component& owner, CollisionListener listener) {
    int id = nextListener_++;
    listeners_.push_back({id, Ref<Component>(owner), std::move(listener)});
    return id;
}

void SoftBody::removeCollisionListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void SoftBody::sendCollisionEvent(PhysicsWorld& w) {
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    if (!built_ || listeners_.empty()) return;
    SoftBodyCollision event;
    event.body = this;
    // Runs parallel to event.contacts, index for index, and holds the fixtures needed to carry out
    // an ignore request after the calls.
    struct Source {
        b2Fixture* a;
        b2Fixture* b;
        Ref<Collider2D> other;
    };
    std::vector<Source> sources;
    const int n = edgePointMassCount();
    for (int i = 0; i < n; ++i) {
        b2Body* body = points_[static_cast<std::size_t>(i)].b2();
        for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
            b2Contact* contact = ce->contact;
            if (!contact->IsTouching()) continue;
            b2Fixture* fa = contact->GetFixtureA();
            b2Fixture* fb = contact->GetFixtureB();
            if (fa->IsSensor() || fb->IsSensor() || ownContact(*contact)) continue;
            const bool selfIsA = fa->GetBody() == body;
            b2Fixture* other = selfIsA ? fb : fa;
            const auto* link = reinterpret_cast<const FixtureLink*>(other->GetUserData().pointer);
            SoftBodyContact sc;
            sc.bodyA = this;
            sc.bodyApm = i;
            if (link) {
                sc.colliderB = link->collider;
                if (link->softBody) {
                    sc.bodyB = link->softBody;
                    sc.bodyBpmA = link->pointMass;
                    // The next point round the other ring, so the two name an edge: point 15 of 16
                    // is followed by 0. The maximum avoids a modulo by zero.
                    sc.bodyBpmB = (link->pointMass + 1) % std::max(link->softBody->edgePointMassCount(), 1);
                }
            }
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            const int points = contact->GetManifold()->pointCount;
            Vec2 hit;
            for (int p = 0; p < points; ++p) hit += toVec(wm.points[p]);
            // The mean of the manifold's points, or the circle's centre when there are none.
            sc.hitPt = points > 0 ? hit / static_cast<float>(points) : toVec(body->GetPosition());
            sc.normal = selfIsA ? toVec(wm.normal) : -toVec(wm.normal);
            sc.ignore = w.contactIgnored(fa, fb);
            event.contacts.push_back(sc);
            sources.push_back({fa, fb, Ref<Collider2D>(link ? link->collider : nullptr)});
        }
    }
    if (event.contacts.empty()) return;

    Ref<SoftBody> self(this);
    const unsigned generation = generation_;
    // Iterates over a copy, since a listener may add or remove listeners. One removed during the
    // loop is still called this time if its owner is alive.
    std::vector<Listener> calls = listeners_;
    for (Listener& l : calls) {
        if (!self) return;
        if (l.owner) l.call(event);
    }
    // The sources hold raw fixture pointers, which a rebuild or destruction of this body leaves
    // dangling, so they must not be used then.
    if (!self || !built_ || generation != generation_) return;  // gone or rebuilt meanwhile
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // The ignore flag is read back after the calls. A request counts only if the other side
        // has a collider that still exists.
        if (event.contacts[i].ignore && sources[i].other) w.ignoreContact(sources[i].a, sources[i].b);
    }
}

}  // namespace gloom
