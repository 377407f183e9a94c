#pragma once
// An interface text label: the string is laid out by the drawing backend inside the object's rect at
// the font size (canvas units), with an alignment, its lines broken to the rect's width. Best fit picks
// the largest size between minSize and maxSize at which the text fits the rect. A single-line label
// never breaks: it shrinks until it fits the rect's width and height on one line (from maxSize with
// best fit, else from fontSize), never below minSize. Sizes are measured where the label is drawn, at
// the whole pixel size the backend will use, with the backend's TextMeasurer (estimated without one).
// Labels are not raycast targets by default, so a label lying over a button never steals its touches.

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
    bool singleLine = false;  // shrink to fit one line
    float minSize = 10;
    float maxSize = 80;

    // The size (canvas units) the label is drawn at inside a rect of `width` x `height` canvas units,
    // `pixelScale` screen pixels to the unit.
    float resolvedFontSize(const TextMeasurer* measurer, float width, float height, float pixelScale = 1) const;
    // The drawn size (canvas units) of the text at the resolved size in that rect: the widest line and
    // the height of all lines.
    Vec2 drawnSize(const TextMeasurer* measurer, float width, float height, float pixelScale = 1) const;

    void appendDrawItems(const UiDrawContext& context, DrawList& list) const override;
    // Width of the text unwrapped, height when wrapped at the current width.
    Vec2 preferredSize(const TextMeasurer* measurer) const override;

    // Measures with the backend's measurer, or estimates from the font size without one (pixels).
    static Vec2 measure(const TextMeasurer* measurer, const std::string& text, float fontSize, bool bold,
                        float wrapWidth);

private:
    bool fits(const TextMeasurer* measurer, float size, float width, float height, float pixelScale) const;
    // The last resolved size and what it was resolved for.
    struct Resolved {
        const TextMeasurer* measurer = nullptr;
        std::string text;
        float width = -1, height = -1, scale = -1, fontSize = -1, minSize = -1, maxSize = -1;
        bool bold = false, bestFit = false, singleLine = false;
        float size = 0;
    };
    mutable Resolved resolved_;
};

}  // namespace gloom
