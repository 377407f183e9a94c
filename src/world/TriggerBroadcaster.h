#pragma once
// A button of the colour gate: anything entering its trigger presses it: it writes "Trigger!" to
// the log, remembers that it was touched, tells its gate and plays the gate's sound. Once the gate
// is gone it only writes the log line.

#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace gloom {

class TriggerManager;

class TriggerBroadcaster : public Component {
public:
    std::string value;  // the button's colour word, or "X"
    Ref<TriggerManager> triggerManager;
    bool triggered = false;

    void onTriggerEnter(Collider2D& other) override;
    bool isTriggered() const { return triggered; }
};

}  // namespace gloom
