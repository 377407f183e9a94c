/*
 * Turns the point list into a ribbon with two vertices per point, offset to either side along a
 * joined normal, and two triangles per segment. Drawing and bounds both start from the world
 * points, so a line in object space follows its transform in both. Fewer than two points draw
 * nothing and have no bounds.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Transform.h"
#include "platform/render/RenderContext.h"

namespace gloom {

void LineRenderer::setPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(0, count)));
}

Vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::setPosition(int index, Vec3 p) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<std::size_t>(index)] = p;
}

std::vector<Vec2> LineRenderer::worldPoints() const {
    std::vector<Vec2> out;
    out.reserve(positions_.size());
    if (useWorldSpace) {
        for (const Vec3& p : positions_) out.push_back(p.xy());
    } else {
        const Transform& t = transform();
        for (const Vec3& p : positions_) out.push_back(t.transformPoint(p).xy());
    }
    return out;
}

FloatRect LineRenderer::bounds() const {
    if (positions_.size() < 2) return FloatRect::none();
    FloatRect r = FloatRect::none();
    for (const Vec2& p : worldPoints()) r.encapsulate(p);
    // Mitred corners reach at most twice the half width beyond the points.
    return r.expanded(std::max(startWidth, endWidth));
}

void LineRenderer::draw(RenderContext& context) const {
    std::vector<Vec2> pts = worldPoints();
    // Repeating the first point gives the closing segment its own vertices, so a triangle has n =
    // 4 from here on.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    const std::size_t n = pts.size();
    if (n < 2) return;
    auto segmentNormal = [&](std::size_t i) -> Vec2 {  // normal of segment i -> i+1, zero when degenerate
        Vec2 d = pts[i + 1] - pts[i];
        float len = d.length();
        return len > 1e-6f ? Vec2{-d.y / len, d.x / len} : Vec2{};
    };
    DrawItem& item = context.triangles(0);
    const int base = static_cast<int>(item.vertices.size());
    Vec2 lastNormal{0, 1};
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 before = i > 0 ? segmentNormal(i - 1) : Vec2{};
        Vec2 after = i + 1 < n ? segmentNormal(i) : Vec2{};
        // The first and last points of a closed line coincide, so both take the normals of the
        // closing and the first segment and the seam meets in one mitre.
        if (loop && n > 3 && (i == 0 || i == n - 1)) {
            before = segmentNormal(n - 2);
            after = segmentNormal(0);
        }
        Vec2 normal = (before + after).normalized();
        float scale = 1;
        if (normal.sqrLength() == 0) {
            // The sum is zero when the line doubles straight back or the neighbouring segments
            // have no length, so a usable normal is borrowed, if need be from the previous point.
            normal = before.sqrLength() > 0 ? before : (after.sqrLength() > 0 ? after : lastNormal);
        } else {
            Vec2 ref = before.sqrLength() > 0 ? before : after;
            // At a right-angle corner the dot is about 0.707, so the offset grows by 1.41 and the
            // edges keep their distance.
            scale = 1.0f / std::max(dot(normal, ref), 0.5f);  // mitre, capped at twice the width
        }
        lastNormal = normal;
        // The blend runs by point index, not by distance along the line.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const float half = lerp(startWidth, endWidth, t) * 0.5f * scale;
        const Color c = lerp(startColor, endColor, t);
        item.vertices.push_back({context.toPixels(pts[i] + normal * half), {t, 0}, c});
        item.vertices.push_back({context.toPixels(pts[i] - normal * half), {t, 1}, c});
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const int a = base + static_cast<int>(2 * i);
        for (int k : {a, a + 1, a + 3, a, a + 3, a + 2}) item.indices.push_back(k);
    }
}

}  // namespace gloom
