/*
 * Recentres an outline of points on the mean of its vertices and records which way they run;
 * containment and area go to the polygon helpers.
 */
#include "platform/physics/SoftBodyShape.h"

#include <cmath>

#include "platform/physics/Polygon2D.h"

namespace gloom {

SoftBodyShape::SoftBodyShape(std::vector<Vec2> vertices) : vertices_(std::move(vertices)) {
    Vec2 c = polygonVertexCentroid(vertices_);
    for (Vec2& v : vertices_) v -= c;
    // Moving the vertices leaves the area's sign alone; zero area counts as not counter-clockwise.
    winding_ = polygonSignedArea(vertices_) > 0;
}

SoftBodyShape SoftBodyShape::circle(float radius, int count) {
    std::vector<Vec2> v;
    if (count < 3) count = 3;
    v.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // A count of 4 gives 0, 90, 180 and 270 degrees: the first vertex is not repeated.
        double a = 2.0 * 3.14159265358979323846 * i / count;
        v.push_back({static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a))});
    }
    return SoftBodyShape(std::move(v));
}

bool SoftBodyShape::contains(Vec2 localPoint) const {
    return polygonContains(vertices_, localPoint);
}

float SoftBodyShape::area() const {
    return std::fabs(polygonSignedArea(vertices_));
}

}  // namespace gloom
