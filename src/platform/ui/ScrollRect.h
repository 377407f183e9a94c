#pragma once
// A scroll view: the user drags its content inside the viewport (its own rect unless one is set).
// Past the content's edges an elastic view stretches with resistance and springs back when let go, a
// clamped one stops at the edges. Let go while moving, the content glides on and slows down (inertia,
// losing 1 - decelerationRate of its speed per second). Time is real time, so scrolling works while the
// game is paused. The normalized position is 0..1 per axis (0 the left / bottom edge of the content in
// view); linked scrollbars follow it and move it. The viewport clips the content unless clipContent is
// off. onValueChanged is called once in a frame in which the content moved.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Vector.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/UiEvent.h"

namespace gloom {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component, public DragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: the scroll view's own rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;
    bool clipContent = true;
    UiEvent<Vec2> onValueChanged;

    void setHorizontalScrollbar(Scrollbar* bar);
    void setVerticalScrollbar(Scrollbar* bar);
    Scrollbar* horizontalScrollbar() const;
    Scrollbar* verticalScrollbar() const;

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
    void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }

    RectTransform* viewRect() const;

    void onInitializePotentialDrag(const PointerEvent& event) override;
    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;
    void lateUpdate() override;  // inertia, the spring back, scrollbars and onValueChanged
    void onDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    bool bounds(Bounds& view, Bounds& contentBounds) const;  // in the content's parent space
    float normalized(int axis) const;
    void setNormalized(int axis, float value);
    Vec2 calculateOffset(const Bounds& view, const Bounds& contentBounds, Vec2 delta) const;
    void setContentAnchoredPosition(Vec2 p);
    bool localCursor(Vec2 screen, Vec2& local) const;
    void updateScrollbars(const Bounds& view, const Bounds& contentBounds, Vec2 offset);
    void link(Ref<Scrollbar>& slot, Scrollbar* bar, int axis);

    Ref<Scrollbar> horizontalBar_, verticalBar_;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_;
    bool havePrevious_ = false;
    Vec2 previousPosition_;
    Bounds previousView_, previousContent_;
    bool updatingScrollbars_ = false;
};

}  // namespace gloom
