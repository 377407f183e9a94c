#pragma once
// The run's pop-up counter of chests and keys: each pickup raises the running total (which starts
// from the stored balances) and shows it while the pop-up slides open, stays a few seconds and slides
// shut. A pickup while it is open only changes the number. The totals are never written back: game over
// stores the balances.

#include <array>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"

namespace gloom {

class RectTransform;
class Text;

class ExtraCounterManager : public Component {
public:
    static constexpr float WIDTH = 125;    // the open width
    static constexpr float DELAY = 3;      // seconds (scaled) it stays open
    static constexpr float ANIM_TIME = 1;  // the progress at which a slide ends

    Ref<RectTransform> panelRect;       // the pop-up's own rectangle, taken when it wakes
    std::array<int, 2> counters{0, 0};  // 0 chests, 1 keys
    Ref<Text> chests;                   // each sits in a parent object shown or hidden as a whole
    Ref<Text> keys;

    void awake() override;
    // 0 a chest, 1 a key; any other index is an error and changes nothing.
    void setString(int i);
    bool open() const { return isRoutineRunning(animationInstance_); }

private:
    Routine run();
    RoutineHandle animationInstance_;
    bool made_ = false;
};

}  // namespace gloom
