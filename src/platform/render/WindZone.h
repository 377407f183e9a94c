#pragma once
// A wind zone that pushes the particles of effects with external forces on. Directional wind blows
// along the object's right (+x, turned with its z rotation) everywhere; spherical wind blows outward
// from the object's position and fades to nothing at `radius`. The strength pulses by
// windPulseMagnitude at windPulseFrequency; turbulence adds a smooth per-particle wobble.

#include "platform/object/Component.h"
#include "platform/object/Vector.h"

namespace gloom {

class WindZone : public Component {
public:
    enum class Mode { Directional, Spherical };

    Mode mode = Mode::Directional;
    float radius = 20;
    float windMain = 1;
    float windTurbulence = 1;
    float windPulseMagnitude = 0.5f;
    float windPulseFrequency = 0.01f;

    void onEnable() override;

    // Acceleration (units per second squared) given to a particle at `world` at time t.
    Vec2 forceAt(Vec2 world, float t, std::uint32_t seed) const;

private:
    bool registered_ = false;
};

}  // namespace gloom
