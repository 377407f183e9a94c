#pragma once
// A 2D rigid body: static, kinematic or dynamic, with gravity scale, velocity, mass and forces.
// Colliders on its object (and on child objects) become its fixtures. Dynamic and kinematic bodies
// write their place back to the object after every step (z is kept); moving the object moves the
// body before the next step.

#include <optional>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Vector.h"

class b2Body;

namespace gloom {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void setKinematic(bool kinematic) {
        setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    float mass() const;
    void setMass(float mass);  // replaces the mass from the colliders' areas

    Vec2 position() const;
    float rotation() const;  // degrees
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves to the point during the next step: a kinematic body sweeps there (pushing what is in the
    // way) unless it is farther than Box2D moves in a step; other bodies jump there.
    void movePosition(Vec2 position);
    void moveRotation(float degrees);
    bool isAwake() const;
    void wakeUp();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Used by the physics folder.
    b2Body* ensureBody();
    b2Body* body() const { return body_; }
    void attachCollider(Collider2D& collider);
    void detachCollider(Collider2D& collider);
    void massChanged();
    void prepareStep(float dt);
    void finishStep();

private:
    PhysicsWorld* world() const;
    void writeToTransform();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    std::optional<float> mass_;
    Vec2 velocity_;              // kept while there is no body
    float angularVelocity_ = 0;  // radians per second, same
    std::optional<Vec2> moveTarget_;
    std::optional<float> moveAngle_;
    bool sweeping_ = false;
    bool jumped_ = false;
    Vec2 savedVelocity_;
    float savedAngularVelocity_ = 0;
    b2Body* body_ = nullptr;
    std::vector<Ref<Collider2D>> colliders_;
    Vec2 lastPosition_;
    float lastAngle_ = 0;
};

}  // namespace gloom
