/*
 * Turns a tap into a push on the soft body. Tap() decides whether a jump is allowed and starts
 * ProcessPull, which holds the body still, works out a limited pull point from inputPos, waits one
 * physics step and then lets go with a force. inputPos therefore has to be set before Tap() is
 * called. The collision listener feeds back into that decision by setting grounded and restoring
 * the air jumps, while each physics step clears grounded again.
 */
#include "core/PullAndRelease.h"

#include <algorithm>
#include <cmath>

#include "core/JumpGeometry.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"

namespace gloom {

void PullAndRelease::start() {
    setUp();
}

void PullAndRelease::setUp() {
    // Also run by the first Tap(): the run enables this component and taps in the same frame,
    // before the component has started.
    if (setUp_) return;
    // Set before the lookup, so an object without a soft body is not tried again and the listener
    // is never added twice.
    setUp_ = true;
    body = Ref<SoftBody>(object().getComponent<SoftBody>());
    if (SoftBody* b = body.get()) {
        listener_ = b->addCollisionListener(*this, [this](SoftBodyCollision& c) { ProcessCollisionEvent(c); });
    }
    if (ProfileStore* profile = scene().engine().tryService<ProfileStore>()) {
        // 3.6 applies when the profile holds no value; without a profile the member keeps what it
        // had.
        forceMultipler = profile->getFloat("Force", 3.6f);
    }
}

void PullAndRelease::fixedUpdate() {
    // Ground contact has to be proved anew in each physics step; otherwise a blob that has left
    // the ground would still count as standing on it.
    grounded = false;
}

Vec2 PullAndRelease::tapInWorld() const {
    // Without a converter, inputPos is taken to be in world coordinates already.
    return screenToWorld ? screenToWorld(inputPos) : inputPos;
}

void PullAndRelease::Tap() {
    setUp();
    tap = true;
    // A tap during a pull starts nothing, so two pulls never overlap.
    if (!pulling) {
        scene().log().info("Tap ");
        if (requireGrounded) {
            if (grounded) {
                jumpState = JumpState::FirstJumpOccured;
            } else if ((jumpState == JumpState::AirJumping || jumpState == JumpState::FirstJumpOccured) &&
                       numAirJumpsPreformed < numAirJumps) {
                // With numAirJumps at 1, a ground jump allows one more tap in the air; the next
                // finds 1 < 1 false and becomes Unable. From there only a tap on the ground leads
                // out.
                jumpState = JumpState::AirJumping;
                ++numAirJumpsPreformed;
            } else {
                jumpState = JumpState::Unable;
                return;  // no pull; `tap` stays set until the next tap
            }
        }
        startRoutine(ProcessPull());  // runs up to its wait inside this call
    }
    tap = false;
}

void PullAndRelease::GrabPointMass() {
    pulling = true;
    adjacentPointMasses.clear();
    oldMultipliers.clear();
    SoftBody* b = body.get();
    if (!b) return;
    // Remembered so that pullFirstPart can put the blob back after the grab.
    position = b->position();
    mousePosInWorld = tapInWorld();
    pmIndex = b->closestEdgePointMass(mousePosInWorld);
    pointmass = b->edgePointMassCount() > 0 ? &b->edgePointMass(0) : nullptr;
    // Physics must not move the blob during the pull; ReleaseBody undoes this.
    b->setKinematic(true);
}

void PullAndRelease::ReleasePointMass() {}

Routine PullAndRelease::ProcessPull() {
    const bool waitingForNewGrab = pullFirstPart();
    // The hold lasts one physics step, and only then is the push applied.
    co_await nextFixedStep();
    ReleasePointMass();
    ReleaseBody(!waitingForNewGrab, false);
}

bool PullAndRelease::pullFirstPart() {
    GrabPointMass();
    bool waitingForNewGrab = false;
    SoftBody* b = body.get();
    if (!b) return waitingForNewGrab;
    b->setAwake(true);
    mousePosInWorld = tapInWorld();
    const SoftBodyShape& shape = b->baseShape();
    // The outline is in the body's own coordinates, so the tap is converted before the test.
    if (shape.contains(b->worldToLocal(mousePosInWorld))) {
        ReleasePointMass();  // a tap inside the blob: released without a push
        waitingForNewGrab = true;
    } else {
        const Vec2 grabbed = b->localToWorld(shape.vertex(pmIndex));
        if (rotate) {
            const Vec2 toTap = mousePosInWorld - b->position();
            const Vec2 toGrabbed = grabbed - b->position();
            b->setAngle(b->angle() - jump::rotateStep(toTap, toGrabbed, rotateSpeed, Time::kFixedDeltaTime));
        } else {
            const Vec2 normal =
                b->localToWorldDirection(jump::vertexNormal(shape.vertices(), pmIndex, shape.winding()));
            mousePosInWorld = jump::limitToCone(grabbed, normal, mousePosInWorld, coneAngle, maxPullBack);
        }
        // The limited point replaces the tap, and ReleaseBody later takes the direction and
        // divisor from it.
        const jump::PullBack limited = jump::limitPullBack(grabbed, mousePosInWorld, maxPullBack);
        mousePosInWorld = limited.point;
        // This is a squared distance: compare it with a squared limit, not with maxPullBack
        // itself.
        pullBackDistance = limited.squaredDistance;
        if (pointmass) pointmass->setVelocity({0, 0});
    }
    b->setPosition(position);  // the grab leaves the blob where it was
    return waitingForNewGrab;
}

void PullAndRelease::ReleaseBody(bool addForce, bool /*tut*/) {
    SoftBody* b = body.get();
    // Both resets come before the pause check, so a pause in mid-pull can't leave the blob frozen
    // or block later taps.
    if (b) b->setKinematic(false);
    pulling = false;
    if (playerPaused && playerPaused()) return;
    const Vec3 player = transform().position();
    const Vec2 dir = jump::releaseDirection(player, mousePosInWorld);
    const float k = jump::releaseDivisor(player, mousePosInWorld);
    force = std::min(force, 40.0f);
    if (!addForce || !b) return;
    // With a multiplier of 3.6, k of 2 and force at its cap of 40, dir is scaled by 3.6 * 0.5 * 40
    // = 72.
    const Vec2 f = dir * (forceMultipler * (1.0f / k)) * force;
    b->addForce(f);
    b->addForceAtLocalPoint(f, b->baseShape().vertex(pmIndex));  // turns the blob as it leaves
}

void PullAndRelease::ProcessCollisionEvent(SoftBodyCollision& collision) {
    const bool ignoring = adjacentPointsIgnoreCollision && pulling;
    // Leaves early when there is nothing to decide: no contacts to ignore, and the ground is
    // either already found or not required.
    if (!ignoring && (!requireGrounded || grounded)) return;
    const float playerY = transform().position().y;
    auto listed = [&](SoftBody* owner, int index) {
        if (!owner || index < 0 || index >= owner->edgePointMassCount()) return false;
        PointMass* pm = &owner->edgePointMass(index);
        return std::find(adjacentPointMasses.begin(), adjacentPointMasses.end(), pm) != adjacentPointMasses.end();
    };
    for (SoftBodyContact& c : collision.contacts) {
        if (ignoring) {
            if (c.bodyA == body.get()) {
                if (listed(c.bodyA, c.bodyApm)) c.ignore = true;
            } else if (listed(c.bodyB, c.bodyBpmA) || listed(c.bodyB, c.bodyBpmB)) {
                c.ignore = true;
            }
        }
        // Only a contact below the object's centre counts as ground: with the blob at y 5, a hit
        // at 4.6 does and a wall hit at 5.2 does not.
        if (!grounded && !c.ignore && c.hitPt.y < playerY) {
            numAirJumpsPreformed = 0;
            grounded = true;
            // While contacts are being ignored the loop must go on, as later ones may still need
            // their mark.
            if (!ignoring) break;
        }
    }
}

}  // namespace gloom
