#pragma once
// The blob: a soft body built on Box2D from a ring of small circle bodies (the edge point masses)
// around a centre mass, held together by soft distance joints (neighbour springs and centre springs)
// and by shape matching, a per-step pull of every point mass toward the rest shape placed at the
// body's current position and angle. The body's object follows the body's centre after every step;
// moving the object moves the whole body.
//
// Gravity: the body's own gravity vector, when set, replaces the world's; the gravity flag switches
// either off. Forces added between steps act during the next step. A kinematic body ignores forces
// and keeps its place (its point masses are held still), though its contacts go on.
//
// Contacts: after every step, listeners get the collision event with each touching solid contact of
// the edge point masses; trigger colliders it touches reach the components of the blob's object as
// onTriggerEnter / Stay / Exit (once per collider) through the blob's outline collider, added to the
// object when it has none.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Vector.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PointMass.h"
#include "platform/physics/SoftBodyContact.h"
#include "platform/physics/SoftBodyShape.h"

class b2Body;
class b2Contact;
class b2DistanceJoint;

namespace gloom {

class Collider2D;
class PhysicsWorld;

class SoftBody : public Component {
public:
    SoftBody();
    ~SoftBody() override;

    // Build settings, read when the body is built (at awake) or by rebuild().
    float radius = 0.21f;           // outer radius of the round rest shape
    int pointCount = 16;            // edge point masses of the round rest shape
    float pointRadius = 0;          // radius of each edge circle; 0 picks one that closes the ring
    std::vector<Vec2> customShape;  // when set: the rest shape's vertices (point masses' centres)
    float edgeFrequency = 14.0f;    // Hz of the springs between neighbours
    float centreFrequency = 8.0f;   // Hz of the springs to the centre
    float springDamping = 0.3f;     // damping ratio of both
    float edgeMin = 0.5f;           // neighbours never come closer than this part of their rest distance
    float centreMin = 0.3f;         // nor edge points to the centre
    float shapeFrequency = 5.5f;    // Hz of the pull toward the rest shape
    float shapeDamping = 0.3f;      // its damping ratio (deformation only, not the body's motion)
    float maxSpeed = 60.0f;         // no point mass moves faster (units per second)
    // Bounciness acts on the whole body: when it strikes something faster than `bounceThreshold`,
    // the body leaves at the struck surface's speed times the bounciness (of its material, or of
    // the other's when larger), keeping `impactKeep` of the blow's deformation speed as wobble.
    float bounceThreshold = 1.0f;
    float impactKeep = 0.35f;
    // No point mass moves faster than this many body radii per second relative to the body's rigid
    // motion: a violent push squashes the blob only so far in one step.
    float maxDeformationRate = 8.0f;

    void rebuild();  // rebuilds from the settings, keeping place, angle and velocity
    bool built() const { return built_; }

    // Placement and motion of the whole body.
    Vec2 position() const;  // centre: the mean of the edge point masses
    void setPosition(Vec2 position);
    float angle() const;  // degrees, counter-clockwise, continuous (not wrapped)
    void setAngle(float degrees);
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool isAwake() const;
    void setAwake(bool awake);
    bool gravityEnabled() const { return gravityEnabled_; }
    void setGravityEnabled(bool on) { gravityEnabled_ = on; }
    Vec2 gravity() const;  // the gravity acting on the body: its own, or else the world's
    void setGravity(Vec2 gravity) { ownGravity_ = gravity; }
    bool hasOwnGravity() const { return ownGravity_.has_value(); }
    void useWorldGravity() { ownGravity_.reset(); }
    float mass() const { return mass_; }  // of the whole body
    void setMass(float mass);
    std::shared_ptr<PhysicsMaterial2D> material() const { return material_; }
    void setMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    // Shape and frames. Local coordinates: the rest shape's frame at the body's position and angle.
    const SoftBodyShape& baseShape() const { return shape_; }
    Vec2 localToWorld(Vec2 local) const;
    Vec2 worldToLocal(Vec2 world) const;
    Vec2 localToWorldDirection(Vec2 local) const;
    Vec2 worldToLocalDirection(Vec2 world) const;
    float edgePointRadius() const { return pointRadius_; }

    // Point masses.
    int edgePointMassCount() const { return shape_.vertexCount(); }
    PointMass& edgePointMass(int index) { return points_[static_cast<std::size_t>(index)]; }
    const PointMass& edgePointMass(int index) const { return points_[static_cast<std::size_t>(index)]; }
    PointMass& centrePointMass() { return points_.back(); }
    int closestEdgePointMass(Vec2 worldPoint) const;  // -1 before the body is built
    void worldOutline(std::vector<Vec2>& out) const;  // the edge point masses' centres, in order
    std::vector<Vec2> worldOutline() const;
    bool containsWorldPoint(Vec2 worldPoint) const;  // inside the current outline

    // Forces, world-relative, acting during the next step.
    void addForce(Vec2 force);
    void addForceAtLocalPoint(Vec2 force, Vec2 localPoint);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint);

    // Collision events, sent after every step with a touching contact; a listener lives as long as
    // its owner component.
    using CollisionListener = std::function<void(SoftBodyCollision&)>;
    int addCollisionListener(Component& owner, CollisionListener listener);
    void removeCollisionListener(int id);

    Collider2D* outline() const { return outline_.get(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Driven by the physics world around each step, which it may divide into parts.
    void beginStep();
    int substepsWanted(float dt, const PhysicsWorld& world) const;
    void applyForces(bool lastPart);
    void afterSubstep();
    void endStep();
    // After the step: the collision event to the listeners, then the whole-body bounce of any new
    // strike that they did not ignore.
    void reportContacts(PhysicsWorld& world);

private:
    struct Spring {
        b2DistanceJoint* joint;
        float frequency;
    };
    struct Listener {
        int id;
        Ref<Component> owner;
        CollisionListener call;
    };

    PhysicsWorld* world() const;
    void build(Vec2 at, float angleDegrees, Vec2 velocity);
    void destroyBodies();
    void refreshFrame();  // position and angle from the point masses
    Vec2 edgeMean() const;
    void applyMassAndSprings();
    void applyMaterial();
    void moveBy(Vec2 delta);
    void rotateBy(float degrees);
    void hold();
    void writeTransform();
    void setBodiesEnabled(bool on);
    bool touchingSolid(int index) const;
    bool ownContact(const b2Contact& contact) const;  // between two of this body's point masses
    void keepInOrder();
    void limitDeformation();
    void sendCollisionEvent(PhysicsWorld& world);
    void bounce(const PhysicsWorld& world);

    SoftBodyShape shape_;
    std::vector<PointMass> points_;  // edge points, then the centre
    std::vector<Spring> springs_;
    std::vector<Vec2> pending_;      // forces for the next step, per point mass
    std::vector<Vec2> held_;         // kinematic: the places the point masses keep
    std::vector<char> touching_;     // edge points touching something solid before the step
    std::vector<float> restAngles_;  // of the rest shape's vertices about its centre, increasing
    bool starShaped_ = false;        // the rest shape's vertices run in angle order about its centre
    Vec2 velocityBefore_;
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
    Ref<Collider2D> outline_;
    std::shared_ptr<PhysicsMaterial2D> material_;
    std::optional<Vec2> ownGravity_;
    float mass_ = 1.0f;
    float pointRadius_ = 0;
    bool gravityEnabled_ = true;
    bool kinematic_ = false;
    bool built_ = false;
    unsigned generation_ = 0;
    bool registered_ = false;
    Vec2 position_;
    Vec2 lastMean_;
    float angle_ = 0;  // radians, continuous
    Vec2 lastWritten_;
    bool transformWritten_ = false;
    float lastFriction_ = -1;
    float lastBounciness_ = -1;
};

}  // namespace gloom
