#pragma once
// One live particle of a particle effect, as read and written by the game. Position and velocity are
// in the effect's simulation space: world units, relative to the effect's object when it simulates in
// local space.

#include <cstdint>

#include "platform/object/Vector.h"

namespace gloom {

struct Particle {
    Vec3 position;
    Vec3 velocity;                // units per second
    float startLifetime = 1;      // seconds
    float remainingLifetime = 1;  // the particle dies when this reaches 0
    float startSize = 1;          // world units across
    float rotation = 0;           // degrees about z
    float angularVelocity = 0;    // degrees per second
    Color startColor;
    std::uint32_t randomSeed = 0;  // per-particle variation (wind turbulence)
    std::uint32_t insideMask = 0;  // trigger colliders (bit per list entry) the particle was inside last step

    float age() const { return startLifetime - remainingLifetime; }
    float normalizedAge() const {
        float t = startLifetime > 0 ? age() / startLifetime : 1.0f;
        return t < 0 ? 0 : (t > 1 ? 1 : t);
    }
};

}  // namespace gloom
