#include "world/FallingObj.h"

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace gloom {

void FallingObj::onTriggerEnter(Collider2D& other) {
    scene().log().info("oinin");
    if (!other.object().compareTag("Arm")) return;
    if (Rigidbody2D* body = object().getComponent<Rigidbody2D>()) body->setGravityScale(FALLING_GRAVITY_SCALE);
}

}  // namespace gloom
