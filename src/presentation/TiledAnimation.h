#pragma once
// Fills the image of its object from 0 to 1 in 0.9 s of scaled time, a frame after it starts, and
// stops once 1.1 s have passed, leaving the image completely filled.

#include "platform/object/Component.h"
#include "platform/routine/Routine.h"

namespace gloom {

class TiledAnimation : public Component {
public:
    static constexpr float kFillTime = 0.9f;
    static constexpr float kEndTime = 1.1f;

    void start() override;

private:
    Routine fill();
};

}  // namespace gloom
