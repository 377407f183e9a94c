#pragma once
// A scrollbar: a value 0..1 and a handle whose length is `size` (0..1) of the track, placed along the
// track by the value. Dragging the handle moves it with the finger; pressing the track beside the
// handle centres the handle on the finger. With numberOfSteps above 1 the value snaps to that many
// evenly spaced stops. A scroll view linked to it keeps the two in step.

#include "platform/object/Ref.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace gloom {

class RectTransform;

class Scrollbar : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> handleRect;
    int numberOfSteps = 0;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);  // listeners called when it changes
    void setValueWithoutNotify(float v);
    float size() const { return size_; }
    void setSize(float s);

    void updateVisuals();

    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void start() override;
    void lateUpdate() override;

private:
    void set(float v, bool notify);
    float stepped(float v) const;
    void followPointer(Vec2 screen);
    RectTransform* trackRect() const;
    int axis() const;
    bool reversed() const;

    float value_ = 0;
    float size_ = 0.2f;
    float grabOffset_ = 0;  // finger to handle centre along the track, in track units
};

}  // namespace gloom
