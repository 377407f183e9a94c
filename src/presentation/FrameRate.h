#pragma once
// Writes the current frame rate into the text of its own object every frame: 1 / the scaled frame
// duration, rounded to a whole number with halves to even (so at time scale 1.3 it shows the real
// rate divided by 1.3). While the game is paused at time scale 0 the text keeps its last value.

#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace gloom {

class Text;

class FrameRate : public Component {
public:
    Ref<Text> text;

    void start() override;
    void update() override;

    // The text of a rate: rounded to a whole number, halves to even (59.5 shows 60, 58.5 shows 58).
    static std::string rateText(float framesPerSecond);
};

}  // namespace gloom
