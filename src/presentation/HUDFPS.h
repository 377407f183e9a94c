#pragma once
// A small draggable overlay window with the averaged frame rate, coloured by how good it is: green at
// 30 frames per second or more, red between 10 and 30, yellow at 10 or less. Every frame adds one sample
// (time scale / scaled frame duration, the frames per second of real time); every `frequency` seconds
// of scaled time the average of the samples becomes the reading and the samples start over.

#include <optional>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Vector.h"
#include "platform/render/FloatRect.h"
#include "platform/routine/Routine.h"
#include "platform/ui/ImmediateGui.h"

namespace gloom {

class HUDFPS : public Component {
public:
    static constexpr Color kGood{0, 1, 0, 1};
    static constexpr Color kPoor{1, 0, 0, 1};
    static constexpr Color kBad{1, 0.92156863f, 0.015686275f, 1};

    FloatRect startRect{10, 10, 75, 50};  // screen pixels from the top-left; follows the user's drags
    bool updateColor = true;
    bool allowDrag = true;
    float frequency = 0.5f;
    int nbDecimal = 1;  // clamped to 0..10 when shown
    float accum = 0;
    int frames = 0;
    Color color = Color::white();
    std::string sFPS;
    std::optional<GuiStyle> style;  // made on the first draw

    void start() override;
    void update() override;
    void onGui() override;

    // Takes the average of the samples as the reading (text and colour) and starts the samples over.
    void takeReading();
    // The colour of an average, and its text with `decimals` (clamped to 0..10) decimals.
    static Color colorFor(float average);
    static std::string formatReading(float average, int decimals);

private:
    Routine readings();
};

}  // namespace gloom
