/*
 * Keeps a value within a range and shows it as a fraction along a track, through a fill, a handle
 * or both. Setters pass through set(), which limits the value, redraws and then notifies if it
 * changed. Pointer input takes the opposite way: a screen point becomes a track fraction, then a
 * value. A press must come before its drags, since it sets the grab offset that followPointer()
 * subtracts.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/object/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace gloom {

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::clampValue(float v) const {
    // The limits are ordered first because min may be above max, and std::clamp needs them in
    // order.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::nearbyint(v);
    return v;
}

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
    // set() returns early when the value still fits, yet its fraction has changed: 5 in 0..10 sits
    // at 0.5, but in 4..10 at about 0.17.
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
    updateVisuals();
}

void Slider::set(float v, bool notify) {
    float next = clampValue(v);
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) {
    set(v, true);
}

void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range has no fraction, so it counts as the start. A range that runs downwards
    // works: 2.5 between min 10 and max 0 gives -7.5 / -10 = 0.75.
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

// Goes through setValue(), so whole numbers still round and the resulting fraction can differ from
// n.
void Slider::setNormalizedValue(float n) {
    setValue(lerp(min_, max_, std::clamp(n, 0.0f, 1.0f)));
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const int ax = axis();
    const bool rev = reversed();
    if (RectTransform* fill = fillRect.get()) {
        Vec2 aMin{0, 0}, aMax{1, 1};
        auto* image = fill->object().getComponent<UiImage>();
        // A filled image draws the fraction itself, so its rect keeps the full track; shrinking
        // the anchors too would apply the fraction twice.
        if (image && image->type == UiImage::Type::Filled) {
            image->setFillAmount(n);
        } else if (rev) {
            (ax == 0 ? aMin.x : aMin.y) = 1 - n;
        } else {
            (ax == 0 ? aMax.x : aMax.y) = n;
        }
        fill->anchorMin = aMin;
        fill->anchorMax = aMax;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 aMin{0, 0}, aMax{1, 1};
        // Both anchors get the same point on the sliding axis, so the handle's length there comes
        // from its size delta alone. At n = 0.3 it sits at 0.3, or at 0.7 when reversed.
        float at = rev ? 1 - n : n;
        (ax == 0 ? aMin.x : aMin.y) = at;
        (ax == 0 ? aMax.x : aMax.y) = at;
        handle->anchorMin = aMin;
        handle->anchorMax = aMax;
    }
}

// Takes the parent of the handle, then of the fill, since their anchors are fractions of that
// rect; the slider's own rect is the last resort.
RectTransform* Slider::trackRect() const {
    if (RectTransform* h = handleRect.get()) {
        if (RectTransform* p = h->parentRect()) return p;
    }
    if (RectTransform* f = fillRect.get()) {
        if (RectTransform* p = f->parentRect()) return p;
    }
    return object().getComponent<RectTransform>();
}

void Slider::followPointer(Vec2 screen) {
    RectTransform* track = trackRect();
    Vec2 local;
    if (!track || !track->screenPointToLocal(screen, local)) return;
    // Turns the finger's place into that of the handle's centre; the offset is zero after a press
    // beside the handle.
    local -= grabOffset_;
    FloatRect r = track->rect();
    const int ax = axis();
    float length = ax == 0 ? r.width : r.height;
    if (length <= 0) return;
    // Own space has its origin at the pivot, so the rect's low edge is subtracted first. On a
    // track 200 long, 60 from that edge gives 0.3, or 0.7 when reversed.
    float n = ((ax == 0 ? local.x - r.x : local.y - r.y)) / length;
    n = std::clamp(n, 0.0f, 1.0f);
    if (reversed()) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::onPointerDown(const PointerEvent& event) {
    Selectable::onPointerDown(event);
    if (!isInteractable()) return;
    grabOffset_ = {};
    RectTransform* handle = handleRect.get();
    RectTransform* track = trackRect();
    Vec2 inHandle, inTrack;
    if (handle && track && handle->containsScreenPoint(event.position) &&
        track->screenPointToLocal(event.position, inTrack) && handle->screenPointToLocal(event.position, inHandle)) {
        // Keep the finger where it took the handle: the offset from the handle's centre, in track space.
        FloatRect hr = handle->rect();
        Vec2 centreLocal{hr.x + hr.width * 0.5f, hr.y + hr.height * 0.5f};
        // The handle's parent space is the track's space here, because trackRect() prefers that
        // parent.
        UiMatrix handleToTrack = handle->localToParent();
        Vec2 centreInTrack = handleToTrack.apply(centreLocal);
        grabOffset_ = inTrack - centreInTrack;
        // Leaves the value as it is, so taking the handle off centre does not make it jump.
        return;
    }
    followPointer(event.position);
}

void Slider::onInitializePotentialDrag(const PointerEvent&) {}

void Slider::onDrag(const PointerEvent& event) {
    // Asked again on each drag event, so a slider switched off in mid-drag stops following.
    if (!isInteractable()) return;
    followPointer(event.position);
}

void Slider::start() {
    updateVisuals();
}

void Slider::lateUpdate() {
    // Redrawing each frame shows changes to the direction or the linked rects that did not pass
    // through a setter.
    updateVisuals();
}

}  // namespace gloom
