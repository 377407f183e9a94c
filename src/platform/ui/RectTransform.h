#pragma once
// The rectangle of an interface object inside its parent's rectangle. Anchors (0..1 of the parent
// rect) give the reference the rect hangs from; the pivot (0..1 of the own rect) is the point that the
// anchored position places and that scale and rotation turn about. When both anchors of an axis are
// equal the size on that axis is the size delta; when they differ the rect stretches with the parent
// and the size delta is added to the anchors' span.
//
// The anchored position is kept in the object's Transform as its local position (x, y), so moving a
// Transform, or animating an object's position, moves interface objects too. The Transform's local
// scale (x, y) and rotation about z apply about the pivot, to the rect and to everything under it.
//
// An object with a Canvas and no interface parent is a canvas root: its rect is the whole screen.

#include <array>

#include "platform/object/Component.h"
#include "platform/object/Vector.h"
#include "platform/render/FloatRect.h"
#include "platform/ui/UiMatrix.h"

namespace gloom {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);

    // Sets everything at once; the usual way builders place a rect.
    void set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
    // Fills the parent with `inset` canvas units of margin on every side.
    void stretch(float inset = 0);

    // The size in canvas units and the rect in the object's own space (the pivot at the origin).
    Vec2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    FloatRect rect() const;
    // Changes the size delta so the rect gets `size` on `axis` with the anchors as they are.
    void setSizeWithCurrentAnchors(Axis axis, float size);
    void setWidth(float w) { setSizeWithCurrentAnchors(Axis::Horizontal, w); }
    void setHeight(float h) { setSizeWithCurrentAnchors(Axis::Vertical, h); }

    // Placement: own space to the parent rect's space, and to canvas space.
    UiMatrix localToParent() const;
    UiMatrix localToCanvas() const;
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> canvasCorners() const;
    FloatRect canvasRect() const;  // the corners' bounding box
    FloatRect screenRect() const;  // in pixels, y from the bottom
    // A screen point (pixels, y from the bottom) in the own space; false when the rect is flattened
    // (scale 0) or not under a canvas.
    bool screenPointToLocal(Vec2 screen, Vec2& local) const;
    // The pivot's place in canvas space, and in the own space of another rect of the same canvas
    // (where a page anchor sits inside the strip that holds it). {0, 0} when `space` is flattened.
    Vec2 canvasPosition() const { return localToCanvas().apply({0, 0}); }
    Vec2 positionIn(const RectTransform& space) const;
    bool containsScreenPoint(Vec2 screen) const;

    RectTransform* parentRect() const;  // the parent object's RectTransform, if any
    Canvas* canvas() const;             // the root canvas this rect is drawn on
    bool isCanvasRoot() const;
    float canvasScale() const;  // screen pixels per canvas unit (1 when not under a canvas)

    // The parent rect's space: where this rect's pivot sits, given the parent's rect.
    Vec2 pivotPositionIn(const FloatRect& parentRect) const;
    FloatRect rectFor(Vec2 parentSize) const;
    UiMatrix localToParentFor(const FloatRect& parentRect) const;
};

}  // namespace gloom
