/*
 * Works out the colour of a fill at a point. The factories record a gradient's geometry and colour
 * stops, and at() turns a point into a position t along them and blends the two stops around it.
 */
#include "content/art/ArtPaint.h"

#include <algorithm>

namespace gloom {

ArtPaint ArtPaint::linear(Vec2 from, Vec2 to, std::initializer_list<std::pair<float, Color>> stops) {
    ArtPaint p;
    p.kind_ = Kind::Linear;
    p.from_ = from;
    p.to_ = to;
    p.stops_.assign(stops.begin(), stops.end());
    return p;
}

ArtPaint ArtPaint::radial(Vec2 centre, float radius, std::initializer_list<std::pair<float, Color>> stops) {
    ArtPaint p;
    p.kind_ = Kind::Radial;
    p.from_ = centre;
    // A radius of zero or less becomes 1, because at() divides by it.
    p.radius_ = radius > 0 ? radius : 1;
    p.stops_.assign(stops.begin(), stops.end());
    return p;
}

// Needs at least one stop, and stops in ascending order, since the search takes the first one at
// or beyond t. Outside the range the end colours hold.
Color ArtPaint::at(Vec2 p) const {
    if (kind_ == Kind::Solid || stops_.size() == 1) return stops_.front().second;
    float t = 0;
    if (kind_ == Kind::Linear) {
        Vec2 d = to_ - from_;
        float len2 = dot(d, d);
        t = len2 > 0 ? dot(p - from_, d) / len2 : 0;
    } else {
        t = (p - from_).length() / radius_;
    }
    if (t <= stops_.front().first) return stops_.front().second;
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].first) {
            float span = stops_[i].first - stops_[i - 1].first;
            float f = span > 0 ? (t - stops_[i - 1].first) / span : 1;
            return lerp(stops_[i - 1].second, stops_[i].second, f);
        }
    }
    return stops_.back().second;
}

ArtPaint ArtPaint::withAlpha(float a) const {
    ArtPaint p = *this;
    for (auto& s : p.stops_) s.second.a *= a;
    return p;
}

}  // namespace gloom
