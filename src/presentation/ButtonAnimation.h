#pragma once
// A button that pulses every ten seconds. Enabled, it shrinks to 0.8 and `delay` seconds later starts
// its first pulse: `change` is placed 1.5 units above the button, the scale grows by 0.8 x the fixed
// step once per drawn frame for 0.4 s of fixed steps, shrinks back the same way, and ten seconds of
// scaled time later the next pulse starts. Disabled, everything stops; enabled again, it starts over.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace gloom {

class SceneObject;

class ButtonAnimation : public Component {
public:
    static constexpr float kRestScale = 0.8f;
    static constexpr float kGrowth = 0.8f;     // scale per second of fixed steps
    static constexpr float kHalfPulse = 0.4f;  // seconds of fixed steps each way
    static constexpr float kPause = 10;        // seconds of scaled time between pulses
    static constexpr float kChangeRaise = 1.5f;

    int delay = 0;
    Ref<SceneObject> change;

    void onEnable() override;
    void onDisable() override;

    void init();

private:
    Routine scaleUp();
    Routine scaleDown();
    Routine anim();
    void grow(float amount);

    RoutineHandle initCall_;
};

}  // namespace gloom
