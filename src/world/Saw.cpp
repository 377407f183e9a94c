/*
 * Destroys each object tagged "Brick" that enters the trigger, first copying the explosion, if one
 * is set, to its position.
 */
#include "world/Saw.h"

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Scene.h"

namespace gloom {

void Saw::onTriggerEnter(Collider2D& other) {
    SceneObject& brick = other.object();
    if (!brick.compareTag("Brick")) return;
    if (explosion) scene().instantiate(explosion, brick.transform().position());
    brick.destroy();
}

}  // namespace gloom
