#pragma once
// Turns its object 0.5 degrees about its own z axis every frame.

#include "platform/object/Component.h"

namespace gloom {

class RotationAnimation : public Component {
public:
    static constexpr float kDegreesPerFrame = 0.5f;

    void update() override;
};

}  // namespace gloom
