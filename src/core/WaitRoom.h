#pragma once
// Shared timed callbacks: each function builds a routine that waits and calls back its caller.
// The waitForSeconds family counts real time (goes on while the game is paused); the
// waitForSecondsNotReal family counts scaled time. Nothing happens until the caller starts the
// routine on one of its own components; stopping it (or losing the owner) means no more calls.

#include <functional>

#include "platform/routine/Routine.h"

namespace gloom {

class WaitRoom {
public:
    // Called once at the end with true.
    struct OnDone {
        std::function<void(bool)> call;
    };
    // Called every frame with the elapsed time, and once more at the end.
    struct OnTick {
        std::function<void(float)> call;
    };
    // Called every frame with (elapsed, false), and at the end with (elapsed, true).
    struct OnTickDone {
        std::function<void(float, bool)> call;
    };

    static Routine waitForSeconds(float s, OnDone result);
    static Routine waitForSecondsNotReal(float s, OnDone result);
    static Routine waitForSeconds(float s, OnTick result);
    static Routine waitForSecondsNotReal(float s, OnTick result);
    static Routine waitForSeconds(float s, OnTickDone result);
    static Routine waitForSecondsNotReal(float s, OnTickDone result);
};

}  // namespace gloom
