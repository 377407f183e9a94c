#pragma once
// The blob's physics preset. When the run starts it gives the blob's soft body the mass, and its
// material the bounciness and friction, of the chosen player look (stored "Player"); the shop shows
// the same presets. Every look the shop sells has one: the heavier looks bounce less, the dearer
// ones are lighter and slide more.

#include <array>
#include <memory>

#include "platform/object/Component.h"
#include "platform/physics/PhysicsMaterial2D.h"

namespace gloom {

class PlayerFeatures : public Component {
public:
    // Indexed by player look 0 to 10.
    static constexpr std::array<float, 11> masses{0.8f, 0.75f, 0.7f, 0.7f, 0.65f, 0.65f,
                                                  0.6f, 0.6f,  0.55f, 0.5f, 0.9f};
    static constexpr std::array<float, 11> bounce{0.8f, 0.85f, 1.0f, 0.95f, 1.0f, 1.0f,
                                                  1.0f, 1.0f,  1.0f, 1.0f,  0.7f};
    static constexpr std::array<float, 11> friction{0.3f,  0.27f, 0.15f, 0.2f,  0.15f, 0.1f,
                                                    0.07f, 0.0f,  0.05f, 0.02f, 0.3f};

    // The blob's material; when the scene leaves it unset, the soft body's own.
    std::shared_ptr<PhysicsMaterial2D> material2D;
    // The look whose preset is applied; below 0 (the default) the stored "Player".
    int look = -1;

    void start() override;

    // The table index of a look: looks outside the tables take the nearest end.
    static std::size_t presetIndex(int look);
};

}  // namespace gloom
