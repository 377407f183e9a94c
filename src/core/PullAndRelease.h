#pragma once
// The jump control on the player's blob. A tap grabs the edge point mass nearest to the tapped
// point, holds the blob still (kinematic) for one physics step while the tap is kept inside a cone
// (or the blob turns toward it) and within `maxPullBack`, then releases the blob with a push away
// from the tap, harder the nearer the tap. Taps while a pull is in progress are dropped; a tap inside
// the blob releases it without a push. With `requireGrounded`, jumps in the air are limited to
// `numAirJumps` between two contacts below the blob.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Template.h"
#include "platform/object/Vector.h"
#include "platform/physics/SoftBody.h"

namespace gloom {

class PullAndRelease : public Component {
public:
    enum class JumpState : std::int32_t { WaitingForFirstJump = 0, AirJumping = 1, FirstJumpOccured = 2, Unable = 3 };

    Ref<SoftBody> body;           // the blob on this object, found when the component starts
    float force = 200;            // clamped to at most 40 at every release, and stored back
    float forceMultipler = 3.6f;  // stored "Force" when the component starts
    bool rotate = true;
    float rotateSpeed = 2;
    float coneAngle = 90;  // degrees, full opening
    float maxPullBack = 10;
    float pullBackDistance = 0;  // squared, of the last pull
    bool requireGrounded = false;
    bool grounded = false;
    int numAirJumps = 2;
    int numAirJumpsPreformed = 0;
    JumpState jumpState = JumpState::Unable;
    bool adjacentPointsIgnoreCollision = false;
    std::vector<PointMass*> adjacentPointMasses;
    std::vector<float> oldMultipliers;
    int numAdjacentPoints = 1;
    float adjacentDropoff = 1;
    // The camera's screen-to-world conversion of the tap (depth 0); the identity when unset.
    std::function<Vec2(Vec2)> screenToWorld;
    bool tap = false;
    bool pulling = false;
    Vec2 inputPos;
    Vec2 mousePosInWorld;
    int pmIndex = -1;
    PointMass* pointmass = nullptr;
    Vec2 position;
    // The player's pause flag: a paused run gets no jump. Unset reads as not paused.
    std::function<bool()> playerPaused;
    bool Game = false;
    const Template* _explosionTapTemplate = nullptr;

    void start() override;
    void fixedUpdate() override;

    void Tap();
    void GrabPointMass();
    void ReleasePointMass();
    void ReleaseBody(bool addForce, bool tut);
    void ProcessCollisionEvent(SoftBodyCollision& collision);

private:
    Routine ProcessPull();
    bool pullFirstPart();  // the pull up to its wait; true when the tap fell inside the blob
    void setUp();
    Vec2 tapInWorld() const;

    bool setUp_ = false;
    int listener_ = 0;
};

}  // namespace gloom
