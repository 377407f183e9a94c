#pragma once
// Measures text as the drawing backend lays it out (the font lives there). The backend provides one as
// an engine service; without it, text sizes are estimated from the font size.

#include <string>

#include "platform/object/Vector.h"

namespace gloom {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The size in pixels of `text` at `fontSize` pixels, wrapped at `wrapWidth` pixels (0: no wrap).
    virtual Vec2 measure(const std::string& text, float fontSize, bool bold, float wrapWidth) const = 0;
};

}  // namespace gloom
