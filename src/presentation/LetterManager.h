#pragma once
// Plays the animation of each child in order when it starts, one child every 0.07 s of real time.

#include "platform/object/Component.h"
#include "platform/routine/Routine.h"

namespace gloom {

class LetterManager : public Component {
public:
    static constexpr float kLetterDelay = 0.07f;

    void start() override;

private:
    Routine letters();
};

}  // namespace gloom
