#pragma once
// An interface text label: the string is laid out by the drawing backend inside the object's rect at
// the font size (canvas units), with an alignment. Best fit picks the largest size between minSize and
// maxSize at which the text fits the rect. Labels are not raycast targets by default, so a label lying
// over a button never steals its touches.

#include <string>

#include "platform/render/DrawList.h"
#include "platform/ui/Graphic.h"

namespace gloom {

class TextMeasurer;

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 40;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 80;

    // The size the label is drawn at inside a rect of `width` x `height` canvas units.
    float resolvedFontSize(const TextMeasurer* measurer, float width, float height) const;

    void appendDrawItems(const UiDrawContext& context, DrawList& list) const override;
    // Width of the text unwrapped, height when wrapped at the current width.
    Vec2 preferredSize(const TextMeasurer* measurer) const override;

    // Measures with the backend's measurer, or estimates from the font size without one.
    static Vec2 measure(const TextMeasurer* measurer, const std::string& text, float fontSize, bool bold,
                        float wrapWidth);
};

}  // namespace gloom
