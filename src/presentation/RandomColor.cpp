/*
 * On start, adds a random turn to the object's z rotation, then tints its sprite from the gradient
 * at a separately drawn point.
 */
#include "presentation/RandomColor.h"

#include "platform/object/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"

namespace gloom {

void RandomColor::start() {
    Random& random = scene().random();
    Vec3 e = transform().localEulerAngles();
    transform().setLocalEulerAngles({e.x, e.y, e.z + random.range(-kMaxTurn, kMaxTurn)});
    // Drawn even when there is no sprite, so the scene's random sequence advances the same either
    // way.
    Color tint = gradient.evaluate(random.value());
    if (auto* sprite = object().getComponent<SpriteRenderer>()) sprite->color = tint;
}

}  // namespace gloom
