#pragma once
// Replays the glitch animation of its own object at random intervals: wait 1 to 3 s (scaled time),
// play it from its start, repeat. A loop starts when the component starts and again every time it is
// enabled, so from the first activation on two loops run side by side, and each later activation adds
// one; the loops end when the object is deactivated.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace gloom {

class Animation;

class GlitchManager : public Component {
public:
    void start() override;
    void onEnable() override;

    int loopCount() const { return loops_; }  // glitch loops started so far

private:
    void beginLoop();
    Routine glitchLoop();

    Ref<Animation> animation_;
    int loops_ = 0;
};

}  // namespace gloom
