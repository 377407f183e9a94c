/*
 * Registers a wind zone with the scene's particle system once, however often it is enabled, and
 * works out the push at a point from direction, pulse, wobble and falloff.
 */
#include "platform/render/WindZone.h"

#include <cmath>

#include "platform/object/SceneObject.h"
#include "platform/render/ParticleSystemsSystem.h"
#include "platform/scene/Scene.h"

namespace gloom {

void WindZone::onEnable() {
    if (registered_) return;
    registered_ = true;
    scene().system<ParticleSystemsSystem>().addWindZone(*this);
}

Vec2 WindZone::forceAt(Vec2 world, float t, std::uint32_t seed) const {
    const Vec3 p = transform().position();
    Vec2 dir;
    float falloff = 1;
    if (mode == Mode::Directional) {
        float a = transform().eulerAngles().z * kDegToRad;
        dir = {std::cos(a), std::sin(a)};
    } else {
        Vec2 d = world - p.xy();
        float len = d.length();
        if (radius <= 0 || len >= radius) return {};
        // Linear fade: with radius 20, a particle 5 units away gets 0.75 of the wind.
        falloff = 1 - len / radius;
        // At the very centre there is no outward direction, so just the wobble acts and nothing is
        // divided by zero.
        dir = len > 1e-5f ? d / len : Vec2{};
    }
    const float twoPi = 6.2831853f;
    float strength = windMain * (1 + windPulseMagnitude * std::sin(twoPi * windPulseFrequency * t));
    // Smooth, repeatable wobble: two sines per axis with phases from the particle's seed.
    float pa = static_cast<float>(seed & 0xFFFFu) / 65535.0f * twoPi;
    float pb = static_cast<float>(seed >> 16) / 65535.0f * twoPi;
    // The amplitudes 1 and 0.5 add to at most 1.5, so the division keeps each axis within ±1.
    Vec2 wobble{(std::sin(t * 2.3f + pa) + 0.5f * std::sin(t * 5.1f + pb)) / 1.5f,
                (std::sin(t * 1.9f + pb) + 0.5f * std::sin(t * 4.3f + pa)) / 1.5f};
    return (dir * strength + wobble * windTurbulence) * falloff;
}

}  // namespace gloom
