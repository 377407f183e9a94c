#pragma once
// The base of the layouts that place the active children of their object's rect (children with a
// LayoutElement that ignores layout are left alone). A layout puts each child's anchors and pivot
// reference at the parent's top-left corner and sets its size and anchored position. Layouts run in
// the interface's layout pass, before touches are routed and before drawing, and whenever
// UiSystem::updateLayout() is called.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Vector.h"
#include "platform/render/DrawList.h"

namespace gloom {

class RectTransform;
class TextMeasurer;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAlign childAlignment = TextAlign::UpperLeft;

    void awake() override;                   // joins the interface's layout pass
    virtual void arrange() = 0;              // places the children now
    virtual Vec2 preferredSize() const = 0;  // what the layout would like its rect to be

    std::vector<RectTransform*> layoutChildren() const;
    RectTransform* rectTransform() const;

    // What a rect would like to be when a layout or fitter sizes it: a LayoutElement's preferred sizes,
    // else its layout's, else its graphic's (a label's text, an image's sprite), else nothing (0).
    static Vec2 preferredSizeOf(const RectTransform& rect);

protected:
    // Places `child` with its top-left corner `x` right of and `y` below the parent's top-left corner.
    static void place(RectTransform& child, float x, float y, float width, float height);
    float alignX() const;  // 0 left, 0.5 centre, 1 right
    float alignY() const;  // 0 top, 0.5 middle, 1 bottom
    const TextMeasurer* measurer() const;
};

}  // namespace gloom
