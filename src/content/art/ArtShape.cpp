/*
 * Builds each shape as a distance function paired with a bounding box. The primitives compute
 * distances directly or reduce to one another: a curve becomes a polyline, a star a polygon, a
 * heart a blend of two circles and a triangle. The operators wrap copies of their operands'
 * functions in a new one, so a result doesn't depend on the shapes it came from, but each step
 * adds calls for every sampled point. Function and box have to be changed together, since nothing
 * here derives one from the other.
 */
#include "content/art/ArtShape.h"

#include <algorithm>
#include <cmath>

namespace gloom {

namespace {

constexpr float kPi = 3.14159265358979323846f;

Vec2 rotate(Vec2 p, float c, float s) {
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = dot(ba, ba);
    // A zero-length segment would divide by zero; h = 0 then measures to point a, so a line with
    // equal ends becomes a dot.
    float h = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).length();
}

// Reads pts[0] before the loop, so the list must not be empty.
ArtBounds boundsOf(const std::vector<Vec2>& pts, float grow) {
    ArtBounds b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (Vec2 p : pts) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b.grown(grow);
}

}  // namespace

ArtBounds ArtBounds::united(const ArtBounds& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// Boxes that don't meet give an inverted box: x ranges 0 to 10 and 20 to 30 yield x0 = 20 and x1 =
// 10.
ArtBounds ArtBounds::intersected(const ArtBounds& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

ArtShape ArtShape::circle(Vec2 c, float r) {
    return {[c, r](Vec2 p) { return (p - c).length() - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

ArtShape ArtShape::ellipse(Vec2 c, float rx, float ry, float angle) {
    float co = std::cos(-angle * kDegToRad), si = std::sin(-angle * kDegToRad);
    float m = std::max(rx, ry);
    return {[=](Vec2 p) {
                Vec2 q = rotate(p - c, co, si);
                // A close approximation of the true distance (exact on the axes and the edge).
                float k0 = Vec2{q.x / rx, q.y / ry}.length();
                // With rx 34 and ry 40, a point 50 to the right gives k0 = 1.47 and k1 = 0.043, so
                // the result is 16, which is 50 - 34.
                float k1 = Vec2{q.x / (rx * rx), q.y / (ry * ry)}.length();
                // At the centre k0 and k1 are both zero and the quotient is undefined, so the
                // depth to the nearest edge is returned directly.
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1.0f) / k1;
            },
            {c.x - m, c.y - m, c.x + m, c.y + m}};
}

ArtShape ArtShape::roundedRect(Vec2 c, Vec2 half, float radius, float angle) {
    float co = std::cos(-angle * kDegToRad), si = std::sin(-angle * kDegToRad);
    // Corners can't be rounder than the shorter half side, so an oversized radius gives a pill or
    // a circle.
    radius = std::min({radius, half.x, half.y});
    float m = angle == 0 ? 0 : half.length();
    ArtBounds b = angle == 0 ? ArtBounds{c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}
                             : ArtBounds{c.x - m, c.y - m, c.x + m, c.y + m};
    return {[=](Vec2 p) {
                Vec2 q = rotate(p - c, co, si);
                // Measured from the rectangle shrunk by radius, which is added back at the end.
                // For half {5, 2.6} and radius 1.2, a point 7 to the right gives d.x = 3.2 and a
                // distance of 3.2 - 1.2 = 2.
                Vec2 d{std::fabs(q.x) - half.x + radius, std::fabs(q.y) - half.y + radius};
                Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
                return outside.length() + std::min(std::max(d.x, d.y), 0.0f) - radius;
            },
            b};
}

ArtShape ArtShape::polygon(std::vector<Vec2> pts) {
    // Must come before pts is moved into the lambda.
    ArtBounds b = boundsOf(pts, 0);
    return {[pts = std::move(pts)](Vec2 p) {
                float d = dot(p - pts[0], p - pts[0]);
                float sign = 1;
                for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i, ++i) {
                    Vec2 e = pts[j] - pts[i], w = p - pts[i];
                    float len2 = dot(e, e);
                    Vec2 bq = w - e * (len2 > 0 ? std::clamp(dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
                    d = std::min(d, dot(bq, bq));
                    bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
                    // Each edge crossed on one side of p at its height flips the sign, so an odd
                    // count means inside, whichever way the points wind. The half-open height test
                    // counts a shared vertex once.
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
                }
                return sign * std::sqrt(d);
            },
            b};
}

ArtShape ArtShape::line(Vec2 a, Vec2 b, float width) {
    float r = width * 0.5f;
    return {[=](Vec2 p) { return segmentDistance(p, a, b) - r; }, boundsOf({a, b}, r)};
}

ArtShape ArtShape::polyline(const std::vector<Vec2>& pts, float width) {
    float r = width * 0.5f;
    return {[pts, r](Vec2 p) {
                float d = 1e9f;
                for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, segmentDistance(p, pts[i - 1], pts[i]));
                return d - r;
            },
            boundsOf(pts, r)};
}

ArtShape ArtShape::bezier(Vec2 a, Vec2 control, Vec2 b, float width, int segments) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= segments; ++i) {
        // The division means segments must be at least 1.
        float t = float(i) / float(segments);
        float u = 1 - t;
        pts.push_back(a * (u * u) + control * (2 * u * t) + b * (t * t));
    }
    return polyline(pts, width);
}

ArtShape ArtShape::ring(Vec2 c, float radius, float width) {
    float h = width * 0.5f, m = radius + h;
    return {[=](Vec2 p) { return std::fabs((p - c).length() - radius) - h; }, {c.x - m, c.y - m, c.x + m, c.y + m}};
}

ArtShape ArtShape::arc(Vec2 c, float radius, float width, float fromAngle, float toAngle) {
    if (toAngle < fromAngle) std::swap(fromAngle, toAngle);
    float a0 = fromAngle * kDegToRad, a1 = toAngle * kDegToRad;
    float h = width * 0.5f, m = radius + h;
    Vec2 e0 = c + Vec2{std::cos(a0), std::sin(a0)} * radius, e1 = c + Vec2{std::cos(a1), std::sin(a1)} * radius;
    return {[=](Vec2 p) {
                Vec2 q = p - c;
                // For an arc from 200 to 260 degrees, atan2 gives -130 for a point up and to the
                // left; a full turn makes it 230, which falls inside the span.
                float a = std::atan2(q.y, q.x);
                // Bring the angle into [a0, a0 + 2 pi).
                while (a < a0) a += 2 * kPi;
                while (a >= a0 + 2 * kPi) a -= 2 * kPi;
                if (a <= a1) return std::fabs(q.length() - radius) - h;
                return std::min((p - e0).length(), (p - e1).length()) - h;
            },
            {c.x - m, c.y - m, c.x + m, c.y + m}};
}

ArtShape ArtShape::star(Vec2 c, int points, float outer, float inner, float angle) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float a = (angle + 180.0f * float(i) / float(points)) * kDegToRad;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return polygon(std::move(pts));
}

ArtShape ArtShape::heart(Vec2 c, float size) {
    // Two circles and a rounded point below them.
    float r = size * 0.27f;
    Vec2 l = c + Vec2{-size * 0.22f, -size * 0.12f}, rr = c + Vec2{size * 0.22f, -size * 0.12f};
    ArtShape lobes = circle(l, r) | circle(rr, r);
    ArtShape point = polygon(
        {c + Vec2{-size * 0.47f, -size * 0.02f}, c + Vec2{size * 0.47f, -size * 0.02f}, c + Vec2{0, size * 0.44f}});
    return lobes.smoothUnion(point.inflated(-size * 0.02f).inflated(size * 0.02f), size * 0.06f);
}

ArtShape ArtShape::halfPlane(Vec2 point, Vec2 normal) {
    Vec2 n = normal.normalized();
    // The unit normal makes the dot product a true distance. The huge box stands for no limit and
    // shrinks when intersected with a bounded shape.
    return {[=](Vec2 p) { return dot(p - point, n); }, {-1e5f, -1e5f, 1e5f, 1e5f}};
}

ArtShape ArtShape::operator|(const ArtShape& o) const {
    return {[a = distance_, b = o.distance_](Vec2 p) { return std::min(a(p), b(p)); }, bounds_.united(o.bounds_)};
}

ArtShape ArtShape::operator&(const ArtShape& o) const {
    return {[a = distance_, b = o.distance_](Vec2 p) { return std::max(a(p), b(p)); }, bounds_.intersected(o.bounds_)};
}

ArtShape ArtShape::operator-(const ArtShape& o) const {
    // Negating b swaps its inside and outside. The box stays as it was, since cutting never adds
    // area.
    return {[a = distance_, b = o.distance_](Vec2 p) { return std::max(a(p), -b(p)); }, bounds_};
}

ArtShape ArtShape::smoothUnion(const ArtShape& o, float k) const {
    if (k <= 0) return *this | o;
    return {[a = distance_, b = o.distance_, k](Vec2 p) {
                float da = a(p), db = b(p);
                // Where the distances differ by k or more, h is 0 or 1 and the result is a plain
                // union. Where they are equal, h is 0.5 and the edge moves out by k / 4, hence the
                // growth of the box.
                float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
                return db + (da - db) * h - k * h * (1 - h);
            },
            bounds_.united(o.bounds_).grown(k * 0.25f)};
}

ArtShape ArtShape::inflated(float d) const {
    return {[a = distance_, d](Vec2 p) { return a(p) - d; }, bounds_.grown(std::max(d, 0.0f))};
}

ArtShape ArtShape::outline(float width) const {
    float h = width * 0.5f;
    return {[a = distance_, h](Vec2 p) { return std::fabs(a(p)) - h; }, bounds_.grown(h)};
}

ArtShape ArtShape::moved(Vec2 o) const {
    return {[a = distance_, o](Vec2 p) { return a(p - o); },
            {bounds_.x0 + o.x, bounds_.y0 + o.y, bounds_.x1 + o.x, bounds_.y1 + o.y}};
}

}  // namespace gloom
