/*
 * The step is per frame, not per second: at 60 frames a second the object turns 30 degrees a
 * second.
 */
#include "presentation/RotationAnimation.h"

#include "platform/object/Transform.h"

namespace gloom {

void RotationAnimation::update() {
    Vec3 e = transform().localEulerAngles();
    transform().setLocalEulerAngles({e.x, e.y, e.z + kDegreesPerFrame});
}

}  // namespace gloom
