/*
 * Picks one gradient colour at start and writes it to the particle systems of the object and its
 * first child; a missing system or child is skipped without affecting the other.
 */
#include "presentation/ElectricColor.h"

#include "platform/object/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"

namespace gloom {

void ElectricColor::start() {
    Color c = colors.evaluate(scene().random().value());
    if (auto* effect = object().getComponent<ParticleSystem>()) effect->main.startColor = c;
    if (Transform* child = transform().child(0)) {
        if (auto* glow = child->object().getComponent<ParticleSystem>()) {
            glow->main.startColor = Color{c.r, c.g, c.b, kGlowAlpha};
        }
    }
}

}  // namespace gloom
