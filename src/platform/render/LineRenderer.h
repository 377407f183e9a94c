#pragma once
// A line through a list of points, drawn as a triangle strip of the given width (world units) with
// mitred joins. Points are world positions, or positions in the object's space when useWorldSpace is
// off. Width and colour blend from the start to the end of the line.

#include <vector>

#include "platform/object/Vector.h"
#include "platform/render/Renderer.h"

namespace gloom {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void setPositionCount(int count);     // new points start at the origin
    Vec3 getPosition(int index) const;    // the origin when out of range
    void setPosition(int index, Vec3 p);  // ignored when out of range
    const std::vector<Vec3>& positions() const { return positions_; }
    void setPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
    void setWidth(float w) { startWidth = endWidth = w; }
    void setColor(Color c) { startColor = endColor = c; }

    // The points in world space.
    std::vector<Vec2> worldPoints() const;

    FloatRect bounds() const override;
    void draw(RenderContext& context) const override;

private:
    std::vector<Vec3> positions_;
};

}  // namespace gloom
