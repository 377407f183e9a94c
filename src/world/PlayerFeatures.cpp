/*
 * start() picks a look, turns it into a table index and writes that row to the soft body and its
 * material.
 */
#include "world/PlayerFeatures.h"

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/physics/SoftBody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"

namespace gloom {

std::size_t PlayerFeatures::presetIndex(int look) {
    // Look 14 gives 10 and look -3 gives 0, so the tables are never read out of range.
    return static_cast<std::size_t>(std::clamp(look, 0, static_cast<int>(masses.size()) - 1));
}

void PlayerFeatures::start() {
    int chosen = look;
    if (chosen < 0) {
        const ProfileStore* profile = scene().engine().tryService<ProfileStore>();
        chosen = profile ? profile->getInt("Player", 0) : 0;
    }
    const std::size_t k = presetIndex(chosen);
    SoftBody* body = object().getComponent<SoftBody>();
    if (body) {
        body->setMass(masses[k]);
        // The material is shared, so the values written below reach everything else that uses it.
        if (!material2D) material2D = body->material();
        body->setMaterial(material2D);
    }
    if (material2D) {
        material2D->bounciness = bounce[k];
        material2D->friction = friction[k];
    }
}

}  // namespace gloom
