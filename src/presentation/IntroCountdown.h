#pragma once
// The last seconds of the run's intro counted down over the hint: "3", "2", "1", each popping in large
// and settling, gone once taps count (the intro ends `endsAt` scaled seconds after the scene is built).
// It only reads the clock: nothing of the run depends on it.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace gloom {

class Text;

class IntroCountdown : public Component {
public:
    static constexpr float kPop = 0.35f;  // how much larger a number comes in

    Ref<Text> label;
    float endsAt = 5.5f;
    int from = 3;

    void update() override;

    // What shows `remaining` seconds before the end: the number, or "" outside the count.
    static int numberAt(float remaining, int from);
};

}  // namespace gloom
