#pragma once
// A slider: a value between minValue and maxValue (whole numbers only if asked, rounded half to even),
// shown by a fill rect that grows from the start and a handle rect placed at the value. Pressing on
// the slider jumps the value to the finger (pressing the handle keeps the finger's offset from its
// centre); dragging follows the finger. Setting the value from code calls the listeners as well when
// it changes.

#include "platform/object/Ref.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace gloom {

class RectTransform;

class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);

    float value() const { return value_; }
    void setValue(float v);  // kept in range; listeners called when it changes
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);

    void updateVisuals();  // places the fill and the handle for the current value

    void onPointerDown(const PointerEvent& event) override;
    void onInitializePotentialDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void start() override;
    void lateUpdate() override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void followPointer(Vec2 screen);
    RectTransform* trackRect() const;  // the rect the value spans
    int axis() const;
    bool reversed() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Vec2 grabOffset_;  // finger to handle centre, in the track's space
};

}  // namespace gloom
