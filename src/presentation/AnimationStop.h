#pragma once
// Pauses the particle effect of its object 0.95 s of scaled time after it starts.

#include "platform/object/Component.h"

namespace gloom {

class AnimationStop : public Component {
public:
    static constexpr float kDelay = 0.95f;

    void start() override;
};

}  // namespace gloom
