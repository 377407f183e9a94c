#pragma once
// How a shape is filled: one colour, or a linear or radial gradient through colour stops.

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/object/Vector.h"

namespace gloom {

class ArtPaint {
public:
    ArtPaint(Color c) : stops_{{0.0f, c}} {}  // NOLINT: a colour is a paint

    static ArtPaint linear(Vec2 from, Vec2 to, std::initializer_list<std::pair<float, Color>> stops);
    static ArtPaint linear(Vec2 from, Color a, Vec2 to, Color b) { return linear(from, to, {{0.0f, a}, {1.0f, b}}); }
    static ArtPaint radial(Vec2 centre, float radius, std::initializer_list<std::pair<float, Color>> stops);
    static ArtPaint radial(Vec2 centre, float radius, Color inner, Color outer) {
        return radial(centre, radius, {{0.0f, inner}, {1.0f, outer}});
    }

    Color at(Vec2 p) const;
    ArtPaint withAlpha(float a) const;  // every stop's alpha multiplied

private:
    enum class Kind { Solid, Linear, Radial };
    ArtPaint() = default;
    Kind kind_ = Kind::Solid;
    Vec2 from_, to_;
    float radius_ = 1;
    std::vector<std::pair<float, Color>> stops_;
};

}  // namespace gloom
