// Box2D's step timer, without a clock. The world times each step's phases for b2World::GetProfile, which
// the game never reads; on Linux every reading is a gettimeofday call, several per physics step, about
// 2 % of a headless run's time. These timers read 0.
#include "box2d/b2_timer.h"

b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
