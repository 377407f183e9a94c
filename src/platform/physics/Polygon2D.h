#pragma once
// Plane polygon helpers shared by the colliders and the soft body: area, winding, point inside,
// simplicity (no edge crossing another) and triangulation of simple polygons.

#include <array>
#include <vector>

#include "platform/object/Vector.h"

namespace gloom {

// Positive for counter-clockwise vertex order.
float polygonSignedArea(const std::vector<Vec2>& vertices);
// Even-odd test; points exactly on an edge may fall either way.
bool polygonContains(const std::vector<Vec2>& vertices, Vec2 point);
// True when no two non-adjacent edges touch or cross and no edge has zero length.
bool polygonIsSimple(const std::vector<Vec2>& vertices);
bool polygonIsConvex(const std::vector<Vec2>& vertices);
// Mean of the vertices.
Vec2 polygonVertexCentroid(const std::vector<Vec2>& vertices);
// Ear clipping of a simple polygon (either winding) into counter-clockwise triangles.
std::vector<std::array<Vec2, 3>> triangulatePolygon(const std::vector<Vec2>& vertices);

}  // namespace gloom
