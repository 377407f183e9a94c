#include "world/PlayerFeatures.h"

#include "platform/object/SceneObject.h"
#include "platform/physics/SoftBody.h"

namespace gloom {

void PlayerFeatures::start() {
    SoftBody* body = object().getComponent<SoftBody>();
    if (body) {
        body->setMass(masses[0]);
        if (!material2D) material2D = body->material();
        body->setMaterial(material2D);
    }
    if (material2D) {
        material2D->bounciness = bounce[0];
        material2D->friction = friction[0];
    }
}

}  // namespace gloom
