#pragma once
// A 2D collider: a box, a circle or a polygon in the object's space (scaled by the object's scale),
// solid or a trigger. It joins the rigid body on its object or on a parent; without one it is a
// static body that follows its object when the object moves. On an object with a SoftBody it is the
// blob's outline: it has no shape of its own, answers point tests with the blob's outline and names
// the blob in the reports the blob's contacts give.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Vector.h"
#include "platform/physics/FixtureLink.h"
#include "platform/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace gloom {

class PhysicsWorld;
class Rigidbody2D;
class SoftBody;

enum class ColliderShape { Box, Circle, Polygon };

// An axis-aligned box in world space; empty when min is above max.
struct Bounds2D {
    Vec2 min{1, 1};
    Vec2 max{-1, -1};
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    ColliderShape shape() const { return shape_; }
    void setBox(Vec2 size, Vec2 offset = {});
    void setCircle(float radius, Vec2 offset = {});
    void setPolygon(std::vector<Vec2> points, Vec2 offset = {});

    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    float radius() const { return radius_; }
    void setRadius(float radius);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);

    // Shared surface values; null means the default material. Changes apply at the next step.
    std::shared_ptr<PhysicsMaterial2D> material() const { return material_; }
    void setMaterial(std::shared_ptr<PhysicsMaterial2D> material) { material_ = std::move(material); }

    Rigidbody2D* attachedRigidbody() const;
    SoftBody* softBody() const { return softBody_; }
    bool overlapPoint(Vec2 worldPoint) const;
    // The shape's outline in world space (a circle as 24 points; a soft body's current outline).
    std::vector<Vec2> worldOutline() const;
    // A box holding every point overlapPoint accepts, for quick rejection of points far away.
    Bounds2D worldBounds() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Used by the physics folder.
    std::uint64_t physicsSerial() const { return serial_; }
    void setPhysicsSerial(std::uint64_t serial) { serial_ = serial; }
    void prepareStep();
    void rebuild();         // drops and makes the fixtures again (shape or body changed)
    void detachFromBody();  // the rigid body it was on goes away
    void bindSoftBody(SoftBody* body);
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    bool built() const { return built_; }

private:
    void build();
    void destroyFixtures();
    void applyMaterial();
    PhysicsWorld* world() const;

    ColliderShape shape_ = ColliderShape::Box;
    Vec2 size_{1, 1};
    float radius_ = 0.5f;
    Vec2 offset_;
    std::vector<Vec2> points_;
    bool isTrigger_ = false;
    std::shared_ptr<PhysicsMaterial2D> material_;

    FixtureLink link_;
    std::uint64_t serial_ = 0;
    SoftBody* softBody_ = nullptr;
    Ref<Rigidbody2D> rigidbody_;
    b2Body* ownBody_ = nullptr;  // static body of a collider with no rigid body
    b2Body* body_ = nullptr;     // the body holding the fixtures (own or the rigid body's)
    std::vector<b2Fixture*> fixtures_;
    bool built_ = false;
    Vec2 lastPosition_;
    float lastAngle_ = 0;
    Vec2 lastScale_{1, 1};
    std::uint64_t seenWorldChanges_ = 0;  // the transform's count of placement changes at the last look
    float lastFriction_ = -1;
    float lastBounciness_ = -1;
};

}  // namespace gloom
