#pragma once
// The colour gate: it announces one of four colours at random; touching the button of that colour
// (a TriggerBroadcaster) opens the gate, and the obstacle shrinks away by 1 of vertical scale per
// second of scaled time until it is gone. A wrong colour or the "X" button leaves it closed.
//
// Once the obstacle is below 0.1 of vertical scale the obstacle's object is destroyed and the gate is
// gone for good: this component switches itself off and tells its buttons so (isGone()).

#include <array>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace gloom {

class TextMesh;
class TriggerBroadcaster;

class TriggerManager : public Component {
public:
    std::string pwd;      // the colour to touch followed by a blank; empty once the gate is open
    std::string tempPwd;  // the colour of the last button touched followed by a blank
    Ref<TextMesh> text;   // shows the announced colour
    Ref<SceneObject> obstacle;
    std::array<std::string, 4> colors{"Red", "Green", "Blue", "Yellow"};

    void start() override;
    void update() override;

    // A button of this gate was touched.
    void triggerCallback(TriggerBroadcaster& caller);

    bool isOpen() const { return pwd.empty(); }
    bool isGone() const { return gone_; }

private:
    bool gone_ = false;
};

}  // namespace gloom
