#pragma once
// Colours an electric effect when it starts: a colour of `colors` at a random point becomes the start
// colour of its particle effect, and the same colour at alpha 0.15 that of its first child's effect.

#include "platform/object/Component.h"
#include "platform/render/Gradient.h"

namespace gloom {

class ElectricColor : public Component {
public:
    static constexpr float kGlowAlpha = 0.15f;

    Gradient colors;

    void start() override;
};

}  // namespace gloom
