/*
 * Turns drags, leftover speed and linked scrollbars into one thing, the content's anchored
 * position, and measures all of it in the space of the content's parent rect. Drag events place
 * the content directly from where the drag began. lateUpdate then runs the glide and spring back
 * when no drag is on, samples the speed while one is, and reports changes to the scrollbars and
 * listeners. Both paths rely on bounds() for the two boxes and calculateOffset() for the way back
 * to the edge, and boxes must be measured again once the content has moved.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace gloom {

namespace {

// Resistance past an edge: the result grows ever more slowly and stays below viewSize. With a view
// of 400, an overstretch of 100 gives (1 - 1 / 1.1375) * 400, about 48, and the sign follows the
// input.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` (the classic game-engine smooth damp).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step went past the target; the value then lands on it and the speed becomes
    // zero, so the spring does not swing back and forth.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

float& at(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float at(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return object().getComponent<RectTransform>();
}

// Stores the bar and subscribes to it; a null bar just empties the slot. The listener holds a Ref
// and checks it on each call, because the bar's event can outlast the scroll view.
void ScrollRect::link(Ref<Scrollbar>& slot, Scrollbar* bar, int axis) {
    slot = bar;
    if (!bar) return;
    Ref<ScrollRect> self(this);
    bar->onValueChanged.addListener([self, axis](float v) {
        ScrollRect* s = self.get();
        // updateScrollbars() sets the bar's value, which calls this listener straight away.
        // Without the flag a bar with steps would pull the content to its nearest stop.
        if (!s || s->updatingScrollbars_) return;
        s->setNormalized(axis, v);
    });
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* bar) {
    link(horizontalBar_, bar, 0);
}
void ScrollRect::setVerticalScrollbar(Scrollbar* bar) {
    link(verticalBar_, bar, 1);
}
Scrollbar* ScrollRect::horizontalScrollbar() const {
    return horizontalBar_.get();
}
Scrollbar* ScrollRect::verticalScrollbar() const {
    return verticalBar_.get();
}

// Measures the view and the content as axis-aligned boxes in the content's parent space, where a
// change of anchored position shifts the content box by the same amount. Returns false, with the
// outputs not to be used, when a rect is missing or the parent is flattened and its matrix cannot
// be inverted.
bool ScrollRect::bounds(Bounds& view, Bounds& contentBounds) const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return false;
    RectTransform* space = c->parentRect();
    if (!space) return false;
    UiMatrix toSpace = space->localToCanvas();
    if (!toSpace.invertible()) return false;
    UiMatrix canvasToSpace = toSpace.inverse();

    auto box = [](const UiMatrix& m, const FloatRect& r) {
        Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                 {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
        for (Vec2 p : {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}}) {
            Vec2 q = m.apply(p);
            b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
            b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
        }
        return b;
    };
    view = box(canvasToSpace * v->localToCanvas(), v->rect());
    contentBounds = box(c->localToParent(), c->rect());

    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    for (int axis = 0; axis < 2; ++axis) {
        // The padding keeps the content at least as large as the view, so at most one edge can
        // show a gap. For a view 400 high, content 300 high and pivot y 1, the excess of 100 all
        // goes below and the content rests at the top.
        float excess = at(view.size(), axis) - at(contentBounds.size(), axis);
        if (excess > 0) {
            float p = at(c->pivot, axis);
            at(contentBounds.min, axis) -= excess * p;
            at(contentBounds.max, axis) += excess * (1 - p);
        }
    }
    return true;
}

Vec2 ScrollRect::calculateOffset(const Bounds& view, const Bounds& cb, Vec2 delta) const {
    // How far the content (moved by `delta`) must go back so no gap opens at an edge of the view.
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float gapAtMax = at(view.max, axis) - (at(cb.max, axis) + at(delta, axis));
        float gapAtMin = at(view.min, axis) - (at(cb.min, axis) + at(delta, axis));
        // With a view of 0..400 and content of 0..1000, a delta of 50 leaves a gap of 50 at the
        // low edge and gives -50; a delta of -650 puts the high edge at 350 and gives 50. The
        // small tolerance keeps rounding noise from starting the spring.
        if (gapAtMin < -0.001f) {
            at(offset, axis) = gapAtMin;
        } else if (gapAtMax > 0.001f) {
            at(offset, axis) = gapAtMax;
        }
    }
    return offset;
}

// An axis that is switched off keeps its present coordinate, so callers may pass a position that
// changed on both.
void ScrollRect::setContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 now = c->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p != now) c->setAnchoredPosition(p);
}

// Uses the content's parent because that space stays put while the content moves; cursor
// differences can then be added to the anchored position as they are.
bool ScrollRect::localCursor(Vec2 screen, Vec2& local) const {
    RectTransform* c = content.get();
    RectTransform* space = c ? c->parentRect() : nullptr;
    return space && space->screenPointToLocal(screen, local);
}

float ScrollRect::normalized(int axis) const {
    Bounds view, cb;
    if (!bounds(view, cb)) return 0;
    float hidden = at(cb.size(), axis) - at(view.size(), axis);
    // Nothing to scroll, so the division is avoided and the answer is one of the two ends.
    if (hidden <= 0.001f) return at(view.min, axis) > at(cb.min, axis) + 0.001f ? 1.0f : 0.0f;
    // A content minimum 150 below the view's, with 600 hidden, gives 0.25. The result is not
    // clamped, so it leaves 0..1 while the content is stretched past an edge.
    return (at(view.min, axis) - at(cb.min, axis)) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const {
    return normalized(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return normalized(1);
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    setNormalized(0, p.x);
    setNormalized(1, p.y);
}

// The inverse of normalized(): with 600 hidden, 0.25 puts the content's minimum 150 below the
// view's. It writes the position directly, so it also moves an axis that is switched off for
// dragging.
void ScrollRect::setNormalized(int axis, float value) {
    RectTransform* c = content.get();
    Bounds view, cb;
    if (!c || !bounds(view, cb)) return;
    float hidden = at(cb.size(), axis) - at(view.size(), axis);
    float wantedMin = at(view.min, axis) - value * hidden;
    Vec2 pos = c->anchoredPosition();
    float next = at(pos, axis) + wantedMin - at(cb.min, axis);
    if (std::fabs(at(pos, axis) - next) > 0.01f) {
        at(pos, axis) = next;
        c->setAnchoredPosition(pos);
        // Drops the leftover speed, or the next lateUpdate would carry the content away from the
        // place just set.
        at(velocity_, axis) = 0;
    }
}

void ScrollRect::onInitializePotentialDrag(const PointerEvent&) {
    // Stops a glide as soon as a touch that may become a drag lands.
    velocity_ = {};
}

void ScrollRect::onBeginDrag(const PointerEvent& event) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    // Measured from the press rather than the current position, so the distance covered before the
    // drag was recognised still counts.
    if (!localCursor(event.pressPosition, pointerStart_)) return;
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::onDrag(const PointerEvent& event) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    Vec2 cursor;
    if (!localCursor(event.position, cursor)) return;
    // Worked out from the start of the drag each time, not added up per event, so the resistance
    // depends on the full pull and errors do not pile up.
    Vec2 pos = contentStart_ + (cursor - pointerStart_);
    Bounds view, cb;
    if (!bounds(view, cb)) return;
    Vec2 offset = calculateOffset(view, cb, pos - c->anchoredPosition());
    // Brings the content back to the edge; an elastic view then gives part of the pull back.
    // Dragged 100 past the edge of a 400 view, offset is -100 and the content ends about 48 past
    // it.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) pos.x -= rubberDelta(offset.x, view.size().x);
        if (offset.y != 0) pos.y -= rubberDelta(offset.y, view.size().y);
    }
    setContentAnchoredPosition(pos);
}

void ScrollRect::onEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    Bounds view, cb;
    if (!c || !bounds(view, cb)) return;
    const float dt = scene().time().unscaledDeltaTime();
    Vec2 offset = calculateOffset(view, cb, {});
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && at(offset, axis) != 0) {
                float speed = at(velocity_, axis);
                // The target is the current position plus the offset, which is the edge itself, so
                // the spring starts with whatever speed the glide had.
                at(pos, axis) = smoothDamp(at(pos, axis), at(pos, axis) + at(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                at(velocity_, axis) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 1000 is 135 after one second, however many frames that took.
                at(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(at(velocity_, axis)) < 1) at(velocity_, axis) = 0;
                at(pos, axis) += at(velocity_, axis) * dt;
            } else {
                at(velocity_, axis) = 0;
            }
        }
        if (!horizontal) velocity_.x = 0;
        if (!vertical) velocity_.y = 0;
        if (movementType == MovementType::Clamped) {
            // The content has not been moved yet, so the planned step goes in as the delta and is
            // cut back to the edge before it is applied.
            bounds(view, cb);
            pos += calculateOffset(view, cb, pos - c->anchoredPosition());
        }
        setContentAnchoredPosition(pos);
        // The content moved, so the boxes and offset are taken again for the scrollbars and the
        // comparison below.
        bounds(view, cb);
        offset = calculateOffset(view, cb, {});
    }
    if (dragging_ && inertia && dt > 0 && havePrevious_) {
        Vec2 fresh = (c->anchoredPosition() - previousPosition_) / dt;
        // Blends towards the latest speed, by about a sixth per frame at 60 frames a second, so
        // one uneven frame before release does not decide the glide. The cap at 1 keeps long
        // frames from overshooting.
        velocity_ = velocity_ + (fresh - velocity_) * std::min(1.0f, dt * 10);
    }
    // A change in the size of the view or content counts too, not only movement. The first pass
    // only records a starting state and sets the bars, without calling listeners.
    if (!havePrevious_ || !(view == previousView_) || !(cb == previousContent_) ||
        c->anchoredPosition() != previousPosition_) {
        updateScrollbars(view, cb, offset);
        bool moved = havePrevious_;
        havePrevious_ = true;
        previousView_ = view;
        previousContent_ = cb;
        previousPosition_ = c->anchoredPosition();
        if (moved) onValueChanged.invoke(normalizedPosition());
    }
}

void ScrollRect::updateScrollbars(const Bounds& view, const Bounds& cb, Vec2 offset) {
    updatingScrollbars_ = true;
    if (Scrollbar* h = horizontalBar_.get()) {
        // The handle shows the visible share of the content and shrinks while overstretched: 400
        // of 1000 gives 0.4, and an offset of 100 makes it 0.3.
        float size = cb.size().x > 0 ? (view.size().x - std::fabs(offset.x)) / cb.size().x : 1.0f;
        h->setSize(std::clamp(size, 0.0f, 1.0f));
        h->setValue(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalBar_.get()) {
        float size = cb.size().y > 0 ? (view.size().y - std::fabs(offset.y)) / cb.size().y : 1.0f;
        v->setSize(std::clamp(size, 0.0f, 1.0f));
        v->setValue(verticalNormalizedPosition());
    }
    updatingScrollbars_ = false;
}

}  // namespace gloom
