/*
 * Turns a shape description and the object's placement into Box2D fixtures, and keeps the two in
 * step. Enabling registers the collider and builds; a shape setter stores its value and rebuilds;
 * disabling destroys the fixtures and unregisters. Before a physics step, prepareStep() compares
 * the material, scale and placement with the values last applied and updates what differs. While a
 * soft body is bound, no fixtures are made here and the geometric queries are passed on to it.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/object/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Polygon2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SoftBody.h"
#include "platform/scene/Scene.h"

namespace gloom {

namespace {

constexpr float kMinExtent = 0.005f;  // Box2D's linear slop: nothing thinner holds together

// Positive angles turn anticlockwise, as in Box2D.
Vec2 rotate(Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

b2Vec2 b2(Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

// The address of link_ becomes the user data of the fixtures, so the link must stay in place while
// they exist.
Collider2D::Collider2D() {
    link_.collider = this;
}

Collider2D::~Collider2D() = default;

PhysicsWorld* Collider2D::world() const {
    return scene().findSystem<PhysicsWorld>();
}

void Collider2D::setBox(Vec2 size, Vec2 offset) {
    shape_ = ColliderShape::Box;
    size_ = size;
    offset_ = offset;
    rebuild();
}

void Collider2D::setCircle(float radius, Vec2 offset) {
    shape_ = ColliderShape::Circle;
    radius_ = radius;
    offset_ = offset;
    rebuild();
}

void Collider2D::setPolygon(std::vector<Vec2> points, Vec2 offset) {
    shape_ = ColliderShape::Polygon;
    points_ = std::move(points);
    offset_ = offset;
    rebuild();
}

void Collider2D::setSize(Vec2 size) {
    size_ = size;
    rebuild();
}

void Collider2D::setRadius(float radius) {
    radius_ = radius;
    rebuild();
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    rebuild();
}

void Collider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    rebuild();
}

void Collider2D::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    rebuild();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return rigidbody_.get();
}

// Registering comes first, so the collider has its serial before its fixtures can touch anything.
// A soft body on the same object takes the place of the fixtures.
void Collider2D::onEnable() {
    PhysicsWorld& w = scene().system<PhysicsWorld>();
    w.add(*this);
    if (!softBody_) softBody_ = object().getComponent<SoftBody>();
    if (!softBody_) build();
}

void Collider2D::onDisable() {
    destroyFixtures();
    if (PhysicsWorld* w = world()) w->remove(*this);
}

// Does nothing if onDisable() already ran, because destroyFixtures() returns when built_ is false.
void Collider2D::onDestroy() {
    destroyFixtures();
}

// Binding drops the collider's own fixtures. Passing null only clears the link; fixtures come back
// with the next rebuild or enabling.
void Collider2D::bindSoftBody(SoftBody* body) {
    softBody_ = body;
    if (softBody_) destroyFixtures();
}

// Values set before waking or while disabled are just stored; the build in onEnable() picks them
// up.
void Collider2D::rebuild() {
    if (!awoken() || !isActiveAndEnabled() || softBody_) return;
    destroyFixtures();
    build();
}

// Clearing built_ keeps a later destroyFixtures() from touching fixtures that no longer exist, and
// lets build() start again.
void Collider2D::detachFromBody() {
    // The rigid body's Box2D body is about to go and takes the fixtures with it.
    fixtures_.clear();
    body_ = nullptr;
    rigidbody_.reset();
    built_ = false;
}

// Chooses the body that holds the fixtures, expresses the shape in that body's frame, creates the
// fixtures and records the applied values for prepareStep() to compare against.
void Collider2D::build() {
    PhysicsWorld* w = world();
    if (!w || built_ || softBody_) return;
    Transform& t = transform();
    const Vec3 worldPos = t.position();
    const float worldAngle = t.eulerAngles().z;
    Vec2 relPos;
    float relAngle = 0;  // radians, in the holding body's frame

    Rigidbody2D* rb = object().getComponentInParent<Rigidbody2D>();
    if (rb && rb->enabled()) {
        body_ = rb->ensureBody();
        rigidbody_ = Ref<Rigidbody2D>(rb);
        // On the rigid body's own object the two frames coincide, so the relative position and
        // angle stay zero.
        if (&rb->object() != &object()) {
            Transform& rt = rb->transform();
            const float rbAngle = rt.eulerAngles().z;
            // Turning the offset back by the body's angle gives its local position: with the body
            // at (5, 0) turned 90 degrees and the collider at (5, 2), the difference (0, 2)
            // becomes (2, 0).
            relPos = rotate(worldPos.xy() - rt.position().xy(), -rbAngle * kDegToRad);
            relAngle = (worldAngle - rbAngle) * kDegToRad;
        }
    } else {
        // With no enabled rigid body above, a static body is placed exactly at the object, so the
        // shape needs no further shift or turn.
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = b2(worldPos.xy());
        def.angle = worldAngle * kDegToRad;
        ownBody_ = w->box2d().CreateBody(&def);
        body_ = ownBody_;
    }
    if (!body_) return;

    const Vec3 ls = t.lossyScale();
    const Vec2 scale{std::fabs(ls.x), std::fabs(ls.y)};
    auto place = [&](Vec2 local) {  // a point of the shape, in the holding body's frame
        // The offset is scaled along with the point: local (1, 0) with offset (1, 0) at scale 2
        // lands at (4, 0) before the turn.
        Vec2 scaled{(local.x + offset_.x) * scale.x, (local.y + offset_.y) * scale.y};
        return relPos + rotate(scaled, relAngle);
    };

    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = material_ ? material_->friction : PhysicsMaterial2D{}.friction;
    def.restitution = material_ ? material_->bounciness : PhysicsMaterial2D{}.bounciness;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&link_);
    auto addPolygon = [&](const std::vector<Vec2>& pts) {
        // Box2D accepts polygons only from three corners up to its own limit, and asserts on
        // degenerate ones, so unsuitable input is skipped here and yields no fixture.
        if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return;
        if (std::fabs(polygonSignedArea(pts)) < kMinExtent * kMinExtent) return;
        b2Vec2 v[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // Box2D welds points closer than half its slop; a polygon that loses corners is dropped.
            if (distance(pts[i], pts[(i + 1) % pts.size()]) < kMinExtent) return;
            v[i] = b2(pts[i]);
        }
        b2PolygonShape poly;
        poly.Set(v, static_cast<int>(pts.size()));
        def.shape = &poly;
        // CreateFixture copies the shape, so the local one may go out of scope; def.shape has to
        // be set anew before each further fixture.
        fixtures_.push_back(body_->CreateFixture(&def));
    };

    switch (shape_) {
        case ColliderShape::Box: {
            b2PolygonShape box;
            // SetAsBox takes half extents: a width of 2 at scale 0.5 gives 0.5. The lower bound
            // keeps a zero size from making a degenerate box.
            float hx = std::max(size_.x * scale.x * 0.5f, kMinExtent);
            float hy = std::max(size_.y * scale.y * 0.5f, kMinExtent);
            box.SetAsBox(hx, hy, b2(place({0, 0})), relAngle);
            def.shape = &box;
            fixtures_.push_back(body_->CreateFixture(&def));
            break;
        }
        case ColliderShape::Circle: {
            b2CircleShape circle;
            circle.m_p = b2(place({0, 0}));
            // A Box2D circle cannot be stretched, so the larger scale wins: radius 0.5 at scale
            // (2, 3) becomes 1.5.
            circle.m_radius = std::max(radius_ * std::max(scale.x, scale.y), kMinExtent);
            def.shape = &circle;
            fixtures_.push_back(body_->CreateFixture(&def));
            break;
        }
        case ColliderShape::Polygon: {
            std::vector<Vec2> pts;
            pts.reserve(points_.size());
            for (Vec2 p : points_) pts.push_back(place(p));
            // A convex outline within the corner limit becomes one fixture. Others are cut into
            // triangles, so one collider can hold several fixtures and touch another through more
            // than one contact.
            if (pts.size() <= b2_maxPolygonVertices && polygonIsConvex(pts)) {
                addPolygon(pts);
            } else {
                for (const auto& tri : triangulatePolygon(pts)) addPolygon({tri[0], tri[1], tri[2]});
            }
            break;
        }
    }
    // Told only after the fixtures exist, so that the rigid body's mass can take them into
    // account.
    if (rb && body_ == rb->body()) {
        rb->attachCollider(*this);
        rb->massChanged();
    }
    built_ = true;
    // A transform's count starts at 1 and only grows, so 0 never matches it.
    seenWorldChanges_ = 0;  // the next step looks again
    lastPosition_ = worldPos.xy();
    lastAngle_ = worldAngle;
    lastScale_ = {ls.x, ls.y};
    lastFriction_ = def.friction;
    lastBounciness_ = def.restitution;
}

void Collider2D::destroyFixtures() {
    if (!built_) return;
    built_ = false;
    PhysicsWorld* w = world();
    if (ownBody_) {
        if (w) w->box2d().DestroyBody(ownBody_);  // takes its fixtures with it
    } else if (body_) {
        for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    }
    fixtures_.clear();
    ownBody_ = nullptr;
    body_ = nullptr;
    // Runs after the fixtures are gone, so the mass no longer includes them. The reference gives
    // null if the rigid body was destroyed first.
    if (Rigidbody2D* rb = rigidbody_.get()) {
        rb->detachCollider(*this);
        rb->massChanged();
    }
    rigidbody_.reset();
}

// A shared material gives no notice when its values change, so they are compared with the last
// applied ones at each step.
void Collider2D::applyMaterial() {
    const float f = material_ ? material_->friction : PhysicsMaterial2D{}.friction;
    const float b = material_ ? material_->bounciness : PhysicsMaterial2D{}.bounciness;
    if (f == lastFriction_ && b == lastBounciness_) return;
    for (b2Fixture* fx : fixtures_) {
        fx->SetFriction(f);
        fx->SetRestitution(b);
    }
    lastFriction_ = f;
    lastBounciness_ = b;
}

void Collider2D::prepareStep() {
    if (!built_ || softBody_) return;
    applyMaterial();
    const Transform& t = transform();
    if (t.worldChanges() == seenWorldChanges_) return;  // placed as at the last look
    const Vec3 ls = t.lossyScale();
    seenWorldChanges_ = t.worldChanges();
    // Scale is baked into the fixture shapes, so a change needs new ones. The rebuild also places
    // them afresh, hence the return.
    if (ls.x != lastScale_.x || ls.y != lastScale_.y) {
        rebuild();
        return;
    }
    // Fixtures on a rigid body move with that body; only a static body of the collider's own has
    // to follow the object.
    if (!ownBody_) return;
    const Vec2 p = t.position().xy();
    const float a = t.eulerAngles().z;
    // The count can rise without a real move, for instance when the same position is set again,
    // and then the body is left alone.
    if (p == lastPosition_ && a == lastAngle_) return;
    ownBody_->SetTransform(b2(p), a * kDegToRad);
    lastPosition_ = p;
    lastAngle_ = a;
}

bool Collider2D::overlapPoint(Vec2 worldPoint) const {
    if (softBody_) return softBody_->containsWorldPoint(worldPoint);
    for (const b2Fixture* f : fixtures_) {
        if (f->TestPoint(b2(worldPoint))) return true;
    }
    return false;
}

Bounds2D Collider2D::worldBounds() const {
    Bounds2D b;
    bool first = true;
    auto grow = [&](Vec2 lo, Vec2 hi) {
        // The first box replaces the default one. Growing from the default (1, 1) to (-1, -1)
        // would stretch a lone point at (5, 5) into a box from (1, 1) to (5, 5).
        if (first) {
            b = {lo, hi};
            first = false;
            return;
        }
        b.min = {std::min(b.min.x, lo.x), std::min(b.min.y, lo.y)};
        b.max = {std::max(b.max.x, hi.x), std::max(b.max.y, hi.y)};
    };
    if (softBody_) {
        // An unbuilt soft body gives the empty default box, which contains no point.
        if (!softBody_->built()) return b;
        for (int i = 0; i < softBody_->edgePointMassCount(); ++i) {
            const Vec2 p = softBody_->edgePointMass(i).position();
            grow(p, p);
        }
        return b;
    }
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
            grow({box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y});
        }
    }
    return b;
}

// Without a soft body the outline comes from the stored shape values rather than the fixtures, so
// it is available before they are built.
std::vector<Vec2> Collider2D::worldOutline() const {
    if (softBody_) return softBody_->worldOutline();
    std::vector<Vec2> local;
    switch (shape_) {
        case ColliderShape::Box:
            local = {{-size_.x * 0.5f, -size_.y * 0.5f},
                     {size_.x * 0.5f, -size_.y * 0.5f},
                     {size_.x * 0.5f, size_.y * 0.5f},
                     {-size_.x * 0.5f, size_.y * 0.5f}};
            break;
        case ColliderShape::Circle: {
            const Vec3 ls = transform().lossyScale();
            const float sx = std::fabs(ls.x), sy = std::fabs(ls.y);
            // At radius 0.5 and scale (2, 3), r is 1.5. The point at angle 0 is stored as 0.75,
            // and transformPoint() doubles it back to 1.5.
            const float r = radius_ * std::max(sx, sy);
            for (int i = 0; i < 24; ++i) {
                float a = static_cast<float>(i) * (2.0f * 3.14159265f / 24.0f);
                // Undo the object's own scale so the circle stays round.
                local.push_back({r * std::cos(a) / (sx > 0 ? sx : 1), r * std::sin(a) / (sy > 0 ? sy : 1)});
            }
            break;
        }
        case ColliderShape::Polygon:
            local = points_;
            break;
    }
    std::vector<Vec2> out;
    out.reserve(local.size());
    for (Vec2 p : local) out.push_back(transform().transformPoint(Vec3(p + offset_, 0)).xy());
    return out;
}

}  // namespace gloom
