#pragma once
// Snaps the live particles of its object's effect to a grid of 0.2 units every frame, after all other
// updates (up to 50 particles; x and y snap, z stays).

#include <vector>

#include "platform/object/Component.h"
#include "platform/render/Particle.h"

namespace gloom {

class SDisco : public Component {
public:
    static constexpr int kMaxParticles = 50;
    static constexpr float kCellsPerUnit = 5;  // a grid of 0.2 units

    void lateUpdate() override;

    static float snap(float value);

private:
    std::vector<Particle> buffer_;
};

}  // namespace gloom
