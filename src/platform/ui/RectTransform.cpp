/*
 * Works out where a rect lies from its anchors, pivot, size delta and the local position of its
 * object. Sizes are computed on demand by asking up the chain of parent rects, with a Canvas at
 * the top supplying its own. Matrices are chained the same way to reach canvas space, and the
 * canvas scale leads from there to screen pixels. Hit tests run that path backwards, from the
 * screen into the rect's own space.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace gloom {

Vec2 RectTransform::anchoredPosition() const {
    return object().transform().localPosition().xy();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    Transform& t = object().transform();
    t.setLocalPosition({p.x, p.y, t.localPosition().z});
}

void RectTransform::set(Vec2 aMin, Vec2 aMax, Vec2 pv, Vec2 anchored, Vec2 delta) {
    anchorMin = aMin;
    anchorMax = aMax;
    pivot = pv;
    sizeDelta = delta;
    setAnchoredPosition(anchored);
}

void RectTransform::stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // The anchors span the parent, so the delta is what is taken off: an inset of 10 in a parent
    // 200 wide leaves 180, with 10 on each side when the pivot is centred.
    sizeDelta = {-2 * inset, -2 * inset};
    setAnchoredPosition({0, 0});
}

RectTransform* RectTransform::parentRect() const {
    SceneObject* p = object().parent();
    return p ? p->getComponent<RectTransform>() : nullptr;
}

bool RectTransform::isCanvasRoot() const {
    return !parentRect() && object().getComponent<Canvas>() != nullptr;
}

// Looks for the canvas only on the topmost rect; a parent object without a RectTransform ends the
// climb.
Canvas* RectTransform::canvas() const {
    const RectTransform* at = this;
    while (RectTransform* up = at->parentRect()) at = up;
    return at->object().getComponent<Canvas>();
}

float RectTransform::canvasScale() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

// The result is relative to the pivot. In a parent 400 wide, anchors 0.25 to 0.75 and a delta of
// 20 give 400 * 0.5 + 20 = 220, and a pivot of 0.5 puts the left edge at -110.
FloatRect RectTransform::rectFor(Vec2 parentSize) const {
    Vec2 s{parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
           parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::size() const {
    if (RectTransform* p = parentRect()) {
        FloatRect r = rectFor(p->size());
        return {r.width, r.height};
    }
    if (Canvas* c = object().getComponent<Canvas>()) return c->size();
    // Without a parent rect or canvas the anchors span nothing, so the size is sizeDelta alone.
    FloatRect r = rectFor({0, 0});
    return {r.width, r.height};
}

FloatRect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Solves the size formula for the delta: a width of 300 in a parent 400 wide with anchors 0 and 1
// needs a delta of -100.
void RectTransform::setSizeWithCurrentAnchors(Axis axis, float value) {
    Vec2 parentSize{0, 0};
    if (RectTransform* p = parentRect()) parentSize = p->size();
    if (axis == Axis::Horizontal) {
        sizeDelta.x = value - parentSize.x * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = value - parentSize.y * (anchorMax.y - anchorMin.y);
    }
}

Vec2 RectTransform::pivotPositionIn(const FloatRect& parent) const {
    Vec2 a0{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 a1{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    // When the anchors are apart, the pivot also picks the reference point between them: a pivot
    // of 0.5 measures from their middle.
    Vec2 ref{lerp(a0.x, a1.x, pivot.x), lerp(a0.y, a1.y, pivot.y)};
    return ref + anchoredPosition();
}

UiMatrix RectTransform::localToParentFor(const FloatRect& parent) const {
    const Transform& t = object().transform();
    Vec3 s = t.localScale();
    return UiMatrix::trs(pivotPositionIn(parent), t.localEulerAngles().z, {s.x, s.y});
}

UiMatrix RectTransform::localToParent() const {
    if (RectTransform* p = parentRect()) return localToParentFor(p->rect());
    if (object().getComponent<Canvas>()) {
        Vec2 s = size();
        // Moves the canvas's lower left corner to the origin; the object's own position, rotation
        // and scale are not used.
        return UiMatrix::translation({s.x * pivot.x, s.y * pivot.y});
    }
    return localToParentFor({0, 0, 0, 0});
}

UiMatrix RectTransform::localToCanvas() const {
    UiMatrix m = localToParent();
    // Each parent goes on the left, so a point passes through the innermost transform first.
    for (RectTransform* p = parentRect(); p; p = p->parentRect()) m = p->localToParent() * m;
    return m;
}

std::array<Vec2, 4> RectTransform::canvasCorners() const {
    UiMatrix m = localToCanvas();
    FloatRect r = rect();
    return {m.apply({r.x, r.y}), m.apply({r.x, r.yMax()}), m.apply({r.xMax(), r.yMax()}), m.apply({r.xMax(), r.y})};
}

FloatRect RectTransform::canvasRect() const {
    auto c = canvasCorners();
    FloatRect out = FloatRect::none();
    // All four corners are needed, since a turned rect can have its extremes at any of them.
    for (Vec2 p : c) out.encapsulate(p);
    return out;
}

FloatRect RectTransform::screenRect() const {
    FloatRect r = canvasRect();
    float s = canvasScale();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

bool RectTransform::screenPointToLocal(Vec2 screen, Vec2& local) const {
    Canvas* c = canvas();
    if (!c) return false;
    UiMatrix m = localToCanvas();
    // A scale of zero cannot be undone. On failure `local` is left untouched.
    if (!m.invertible()) return false;
    local = m.inverse().apply(c->screenToCanvas(screen));
    return true;
}

Vec2 RectTransform::positionIn(const RectTransform& space) const {
    UiMatrix m = space.localToCanvas();
    if (!m.invertible()) return {};
    return m.inverse().apply(canvasPosition());
}

// The test is made in the rect's own space, so a turned rect is hit by its true shape and not by
// its bounding box.
bool RectTransform::containsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return screenPointToLocal(screen, local) && rect().contains(local);
}

}  // namespace gloom
