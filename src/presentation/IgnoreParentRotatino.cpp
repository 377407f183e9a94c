/*
 * Writes a zero world rotation each frame, replacing any turn inherited since.
 */
#include "presentation/IgnoreParentRotatino.h"

#include "platform/object/Transform.h"

namespace gloom {

void IgnoreParentRotatino::update() {
    transform().setEulerAngles({0, 0, 0});
}

}  // namespace gloom
