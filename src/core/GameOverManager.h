#pragma once
// On the result panel: after a new best height it may ask the player to rate the game through the
// store's in-app review flow (once the review has gone through, "Rate" = 1 and it never asks again).

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace gloom {

class PlayerManager;

class GameOverManager : public Component {
public:
    // The panel's y above which the request is made.
    static constexpr float RATE_MIN_Y = 70;

    Ref<PlayerManager> player;

    // Called at the end of a run with a new best height.
    void vai();
    Routine requireRate();

private:
    Routine waitHalfSecond();
};

}  // namespace gloom
