#pragma once
// The blob's physics preset. When the run starts it gives the blob's soft body the mass, and its
// material the bounciness and friction, of preset 0 (whatever player is selected); the shop shows
// the per-player presets of the tables.

#include <array>
#include <memory>

#include "platform/object/Component.h"
#include "platform/physics/PhysicsMaterial2D.h"

namespace gloom {

class PlayerFeatures : public Component {
public:
    // Indexed by player index 0 to 7.
    static constexpr std::array<float, 8> masses{0.8f, 0.75f, 0.7f, 0.7f, 0.65f, 0.65f, 0.6f, 0.6f};
    static constexpr std::array<float, 8> bounce{0.8f, 0.85f, 1.0f, 0.95f, 1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr std::array<float, 8> friction{0.3f, 0.27f, 0.15f, 0.2f, 0.15f, 0.1f, 0.07f, 0.0f};

    // The blob's material; when the scene leaves it unset, the soft body's own.
    std::shared_ptr<PhysicsMaterial2D> material2D;

    void start() override;
};

}  // namespace gloom
