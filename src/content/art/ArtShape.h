#pragma once
// Shapes for the procedural art, as signed distance functions in drawing units (negative inside) with
// a bounding box. The canvas turns the distance into anti-aliased pixel coverage, so every edge,
// outline, inflation and soft shadow of any shape comes from the same function.

#include <functional>
#include <memory>
#include <vector>

#include "platform/object/Vector.h"

namespace gloom {

struct ArtBounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ArtBounds grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    ArtBounds united(const ArtBounds& o) const;
    ArtBounds intersected(const ArtBounds& o) const;
};

class ArtShape {
public:
    using Distance = std::function<float(Vec2)>;
    ArtShape(Distance distance, ArtBounds bounds) : distance_(std::move(distance)), bounds_(bounds) {}

    float distance(Vec2 p) const { return distance_(p); }
    const ArtBounds& bounds() const { return bounds_; }

    // Primitives. Angles are in degrees, clockwise on screen (y grows downward).
    static ArtShape circle(Vec2 centre, float radius);
    static ArtShape ellipse(Vec2 centre, float rx, float ry, float angle = 0);
    static ArtShape roundedRect(Vec2 centre, Vec2 halfSize, float radius, float angle = 0);
    static ArtShape polygon(std::vector<Vec2> points);
    static ArtShape line(Vec2 a, Vec2 b, float width);  // round caps
    static ArtShape polyline(const std::vector<Vec2>& points, float width);
    static ArtShape bezier(Vec2 a, Vec2 control, Vec2 b, float width, int segments = 16);  // quadratic
    static ArtShape ring(Vec2 centre, float radius, float width);
    static ArtShape arc(Vec2 centre, float radius, float width, float fromAngle, float toAngle);  // round caps
    static ArtShape star(Vec2 centre, int points, float outer, float inner, float angle = -90);
    static ArtShape heart(Vec2 centre, float size);             // about `size` wide
    static ArtShape halfPlane(Vec2 point, Vec2 outwardNormal);  // inside is behind the normal

    // Combinations and changes.
    ArtShape operator|(const ArtShape& o) const;  // union
    ArtShape operator&(const ArtShape& o) const;  // intersection
    ArtShape operator-(const ArtShape& o) const;  // this without o
    ArtShape smoothUnion(const ArtShape& o, float k) const;
    ArtShape inflated(float d) const;     // grown by d (negative shrinks)
    ArtShape outline(float width) const;  // a band of `width` centred on the edge
    ArtShape moved(Vec2 offset) const;

private:
    Distance distance_;
    ArtBounds bounds_;
};

}  // namespace gloom
