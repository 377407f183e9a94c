/*
 * Gives the body its falling gravity on touch and suspends that gravity during a freeze, with
 * heldGravityScale_ carrying the value to restore across it.
 */
#include "world/FallingObj.h"

#include "core/RunEffects.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace gloom {

void FallingObj::onTriggerEnter(Collider2D& other) {
    scene().log().info("oinin");
    if (!other.object().compareTag("Arm")) return;
    if (held_) {
        heldGravityScale_ = FALLING_GRAVITY_SCALE;  // falls once the freeze is over
        return;
    }
    if (Rigidbody2D* body = object().getComponent<Rigidbody2D>()) body->setGravityScale(FALLING_GRAVITY_SCALE);
}

void FallingObj::update() {
    Rigidbody2D* body = object().getComponent<Rigidbody2D>();
    if (!body) return;
    const bool frozen = RunEffects::isFrozen(scene());
    // Saved once, on the first frozen frame; on the next the body's scale is already 0, and saving
    // that would leave the object hanging after the freeze.
    if (frozen && !held_) {
        held_ = true;
        heldGravityScale_ = body->gravityScale();
        body->setGravityScale(0);
    }
    if (frozen) body->setVelocity({0, 0});
    if (!frozen && held_) {
        held_ = false;
        body->setGravityScale(heldGravityScale_);
    }
}

}  // namespace gloom
