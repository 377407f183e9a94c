/*
 * Converts between a value with a handle size and the handle's anchors inside its track, and
 * between a pointer position and that value. Value changes go through set(), which snaps,
 * compares, redraws and then notifies. A press either records where the handle was taken or
 * centres it on the pointer, and later drags use that recorded offset. The anchors are also
 * rewritten each lateUpdate, so handleRect's own anchors cannot be set from elsewhere for long.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/object/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace gloom {

int Scrollbar::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Scrollbar::stepped(float v) const {
    v = std::clamp(v, 0.0f, 1.0f);
    // With 5 steps the stops are 0, 0.25, 0.5, 0.75 and 1, so 0.6 becomes 2.4, rounds to 2 and
    // gives 0.5. A single step is left out because it would divide by zero.
    if (numberOfSteps > 1) v = std::nearbyint(v * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    return v;
}

void Scrollbar::set(float v, bool notify) {
    float next = stepped(v);
    // Compared after snapping, so a drag within the same stop stays silent.
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Scrollbar::setValue(float v) {
    set(v, true);
}

void Scrollbar::setValueWithoutNotify(float v) {
    set(v, false);
}

void Scrollbar::setSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    updateVisuals();
}

void Scrollbar::updateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    // The handle travels only over the part it does not cover. Value 0.25 with size 0.2 starts at
    // 0.2; reversed, it starts at 1 - 0.2 - 0.2 = 0.6.
    float start = value_ * (1 - size_);
    if (reversed()) start = 1 - start - size_;
    Vec2 aMin{0, 0}, aMax{1, 1};
    (axis() == 0 ? aMin.x : aMin.y) = start;
    (axis() == 0 ? aMax.x : aMax.y) = start + size_;
    handle->anchorMin = aMin;
    handle->anchorMax = aMax;
}

// The handle's parent comes first because the handle's anchors are fractions of that rect.
RectTransform* Scrollbar::trackRect() const {
    if (RectTransform* h = handleRect.get()) {
        if (RectTransform* p = h->parentRect()) return p;
    }
    return object().getComponent<RectTransform>();
}

void Scrollbar::followPointer(Vec2 screen) {
    RectTransform* track = trackRect();
    Vec2 local;
    if (!track || !track->screenPointToLocal(screen, local)) return;
    FloatRect r = track->rect();
    const int ax = axis();
    float length = ax == 0 ? r.width : r.height;
    float travel = length * (1 - size_);
    // A handle as long as the track has nowhere to go, and dividing by the travel would fail.
    if (travel <= 0) return;
    // Where the handle's centre should be, as a fraction of the track.
    float along = (ax == 0 ? local.x - r.x : local.y - r.y) - grabOffset_;
    // On a track of 200 with size 0.2 the travel is 160, so a centre at 100 gives (100 - 20) / 160
    // = 0.5. Results beyond the ends are clamped by stepped().
    float startAt = (along - length * size_ * 0.5f) / travel;
    if (reversed()) startAt = 1 - startAt;
    setValue(startAt);
}

void Scrollbar::onPointerDown(const PointerEvent& event) {
    Selectable::onPointerDown(event);
    if (!isInteractable()) return;
    grabOffset_ = 0;
    RectTransform* handle = handleRect.get();
    RectTransform* track = trackRect();
    Vec2 local;
    if (handle && track && handle->containsScreenPoint(event.position) &&
        track->screenPointToLocal(event.position, local)) {
        FloatRect r = track->rect();
        const int ax = axis();
        float length = ax == 0 ? r.width : r.height;
        float along = ax == 0 ? local.x - r.x : local.y - r.y;
        float start = value_ * (1 - size_);
        if (reversed()) start = 1 - start - size_;
        float centre = (start + size_ * 0.5f) * length;
        // Taken 10 units past its centre, the handle keeps that distance during the drag.
        // Returning here leaves the value alone, so the press causes no jump.
        grabOffset_ = along - centre;
        return;
    }
    followPointer(event.position);
}

void Scrollbar::onDrag(const PointerEvent& event) {
    if (!isInteractable()) return;
    followPointer(event.position);
}

void Scrollbar::start() {
    updateVisuals();
}

void Scrollbar::lateUpdate() {
    // Picks up changes to public fields such as direction and handleRect, which have no setter to
    // redraw.
    updateVisuals();
}

}  // namespace gloom
