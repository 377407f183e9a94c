/*
 * Row and column layouts share this code: axis 0 runs along x and 1 along y, and the at helpers
 * pick the matching component, so one body serves both. Arranging first settles each child's size,
 * then shares out the length left over, then walks along the axis placing the children. Measuring
 * adds up the main lengths and takes the largest cross length.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace gloom {

namespace {
float& at(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float at(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::arrangeAlong(int axis) {
    RectTransform* own = rectTransform();
    if (!own) return;
    std::vector<RectTransform*> children = layoutChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const int cross = 1 - axis;
    const Vec2 size = own->size();
    const Vec2 inner{size.x - padding.horizontal(), size.y - padding.vertical()};
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    std::vector<Vec2> sizes;
    float used = 0;
    for (RectTransform* c : children) {
        Vec2 s = c->size();
        Vec2 pref = (control[0] || control[1]) ? preferredSizeOf(*c) : s;
        if (control[axis]) at(s, axis) = at(pref, axis);
        // Across the axis there is nothing to share, so a controlled child that is forced to
        // expand gets the full padded length.
        if (control[cross]) at(s, cross) = expand[cross] ? at(inner, cross) : at(pref, cross);
        sizes.push_back(s);
        used += at(s, axis);
    }
    const std::size_t n = children.size();
    if (n == 0) return;
    used += spacing * static_cast<float>(n - 1);
    // Negative when the children overflow; no extra is given then, and they keep their sizes.
    float free = at(inner, axis) - used;
    // Forced expansion shares the free length: as size when the size is controlled, as room otherwise.
    float extra = expand[axis] && free > 0 ? free / static_cast<float>(n) : 0.0f;
    float slotsTotal = used + extra * static_cast<float>(n);
    float alignMain = axis == 0 ? alignX() : alignY();
    float alignCross = axis == 0 ? alignY() : alignX();
    // With 300 inside and 130 used, centring starts at (300 - 130) * 0.5 = 85. When expansion
    // hands out the free 170, the slots fill all 300 and the start is 0.
    float pos = (at(inner, axis) - slotsTotal) * alignMain;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 s = sizes[i];
        float slot = at(s, axis) + extra;
        float inSlot = 0;
        if (control[axis]) {
            at(s, axis) = slot;
        } else {
            // The child keeps its size, so alignment places it within its wider slot.
            inSlot = (slot - at(s, axis)) * alignMain;
        }
        float crossPos = (at(inner, cross) - at(s, cross)) * alignCross;
        Vec2 topLeft;
        at(topLeft, axis) = pos + inSlot;
        at(topLeft, cross) = crossPos;
        place(*children[i], padding.left + topLeft.x, padding.top + topLeft.y, s.x, s.y);
        pos += slot + spacing;
    }
}

// Forced expansion plays no part here, since it depends on the room given and not on what the
// children ask for.
Vec2 HorizontalOrVerticalLayoutGroup::preferredAlong(int axis) const {
    const int cross = 1 - axis;
    std::vector<RectTransform*> children = layoutChildren();
    const bool control[2] = {childControlWidth, childControlHeight};
    float main = 0, most = 0;
    for (RectTransform* c : children) {
        Vec2 s = c->size();
        Vec2 pref = preferredSizeOf(*c);
        float m = control[axis] ? at(pref, axis) : at(s, axis);
        float x = control[cross] ? at(pref, cross) : at(s, cross);
        main += m;
        most = std::max(most, x);
    }
    if (!children.empty()) main += spacing * static_cast<float>(children.size() - 1);
    Vec2 out;
    at(out, axis) = main + (axis == 0 ? padding.horizontal() : padding.vertical());
    at(out, cross) = most + (cross == 0 ? padding.horizontal() : padding.vertical());
    return out;
}

}  // namespace gloom
