#pragma once
// The rest shape of a soft body: its edge vertices in the body's local frame (centred on their
// mean), their count and their winding.

#include <vector>

#include "platform/object/Vector.h"

namespace gloom {

class SoftBodyShape {
public:
    SoftBodyShape() = default;
    explicit SoftBodyShape(std::vector<Vec2> vertices);    // moved so that their mean is the origin
    static SoftBodyShape circle(float radius, int count);  // counter-clockwise from the +x axis

    const std::vector<Vec2>& vertices() const { return vertices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    Vec2 vertex(int index) const { return vertices_[static_cast<std::size_t>(index)]; }
    // True when the vertices run counter-clockwise: then the negated perpendicular (-y, x) of an
    // edge direction points out of the shape.
    bool winding() const { return winding_; }
    bool contains(Vec2 localPoint) const;
    float area() const;  // positive

private:
    std::vector<Vec2> vertices_;
    bool winding_ = true;
};

}  // namespace gloom
