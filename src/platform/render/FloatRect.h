#pragma once
// An axis-aligned rectangle of floats (x, y the lower-left corner, y up): camera viewports in
// normalised screen units and visible areas and bounds in world units.

#include <algorithm>

#include "platform/object/Vector.h"

namespace gloom {

struct FloatRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool empty() const { return width < 0 || height < 0; }
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    // Touching edges count as overlapping; an empty rectangle overlaps nothing.
    constexpr bool overlaps(const FloatRect& o) const {
        return !empty() && !o.empty() && x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
    }
    constexpr bool operator==(const FloatRect&) const = default;

    // Grows to hold p; starting from none() the first point makes a zero-size rectangle.
    void encapsulate(Vec2 p) {
        if (empty()) {
            *this = {p.x, p.y, 0, 0};
            return;
        }
        float x0 = std::min(x, p.x), y0 = std::min(y, p.y);
        float x1 = std::max(xMax(), p.x), y1 = std::max(yMax(), p.y);
        *this = {x0, y0, x1 - x0, y1 - y0};
    }
    FloatRect expanded(float margin) const {
        return empty() ? *this : FloatRect{x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }

    static constexpr FloatRect none() { return {0, 0, -1, -1}; }
    static constexpr FloatRect everything() { return {-1e30f, -1e30f, 2e30f, 2e30f}; }
    static constexpr FloatRect fromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

}  // namespace gloom
