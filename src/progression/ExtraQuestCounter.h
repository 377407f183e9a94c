#pragma once
// The run's quest pop-up: it slides open to show the message of a completed quest, stays a few
// seconds and slides shut. A message while it is open only replaces the text.

#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"

namespace gloom {

class RectTransform;
class Time;
class Text;

class ExtraQuestCounter : public Component {
public:
    static constexpr float WIDTH = 460;    // the open width: a quest's name and "completed!" on two lines
    static constexpr float DELAY = 3;      // seconds (scaled) it stays open
    static constexpr float ANIM_TIME = 1;  // the progress at which a slide ends (half a unit a second)

    Ref<RectTransform> panelRect;  // the pop-up's own rectangle, taken when it wakes
    Ref<Text> txt;

    void awake() override;
    void setString(const std::string& text);
    bool open() const { return isRoutineRunning(animationInstance_); }

    // A pop-up's slide toward `target` width: each frame adds half the scaled frame time to a progress
    // p and covers the fraction min(p, 1) of the distance left, starting at once and waiting for the end
    // of the frame between steps, so the width lands on the target when p reaches ANIM_TIME.
    static Routine slideWidth(Ref<RectTransform> rect, Time& time, float target);

private:
    Routine run();
    RoutineHandle animationInstance_;
};

}  // namespace gloom
