/*
 * Works on plain vertex lists in which the last vertex joins back to the first, and keeps nothing
 * between calls. The sign of a cross product, taken in double, tells which way three points turn;
 * the edge crossing, convexity and ear tests are all built on it. Triangulation settles the
 * winding by signed area first, because its corner tests expect counter-clockwise order.
 */
#include "platform/physics/Polygon2D.h"

#include <algorithm>
#include <cmath>

namespace gloom {

// Shoelace sum: each edge adds twice the signed area of its triangle with the origin. The unit
// square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, so the area is 1.
float polygonSignedArea(const std::vector<Vec2>& v) {
    double twice = 0;
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = v[i];
        const Vec2 b = v[(i + 1) % n];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return static_cast<float>(twice * 0.5);
}

bool polygonContains(const std::vector<Vec2>& v, Vec2 p) {
    bool inside = false;
    const std::size_t n = v.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = v[i];
        const Vec2 b = v[j];
        // Only edges with one end above p.y and the other not above it count. This also leaves out
        // level edges, so the division below never has a zero divisor.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
            if (p.x < x) inside = !inside;
        }
    }
    return n >= 3 && inside;
}

namespace {

// Twice the signed area of triangle abc: positive when c lies left of the line from a to b, zero
// when the three are in line.
double orient(Vec2 a, Vec2 b, Vec2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// Only a bounding box test, so it means "on the segment" only after orient has given zero for the
// three points.
bool onSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool segmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    double o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
    if (o1 == 0 && onSegment(a, b, c)) return true;
    if (o2 == 0 && onSegment(a, b, d)) return true;
    if (o3 == 0 && onSegment(c, d, a)) return true;
    if (o4 == 0 && onSegment(c, d, b)) return true;
    return false;
}

// Needs a, b, c counter-clockwise; points on the border count as inside.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return orient(a, b, p) >= 0 && orient(b, c, p) >= 0 && orient(c, a, p) >= 0;
}

}  // namespace

bool polygonIsSimple(const std::vector<Vec2>& v) {
    const std::size_t n = v.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (v[i] == v[(i + 1) % n]) return false;
        if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y)) return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = v[i], b = v[(i + 1) % n];
        for (std::size_t j = i + 1; j < n; ++j) {
            // Skip the edge itself and its two neighbours (they share a vertex by construction).
            if (j == i || (j + 1) % n == i || (i + 1) % n == j) continue;
            if (segmentsTouch(a, b, v[j], v[(j + 1) % n])) return false;
        }
    }
    return true;
}

bool polygonIsConvex(const std::vector<Vec2>& v) {
    const std::size_t n = v.size();
    if (n < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double o = orient(v[i], v[(i + 1) % n], v[(i + 2) % n]);
        // Straight corners have no turn and are passed over; if every corner is straight, sign
        // stays 0 and the result is false.
        if (o == 0) continue;
        int s = o > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return sign != 0;
}

Vec2 polygonVertexCentroid(const std::vector<Vec2>& v) {
    Vec2 sum;
    for (Vec2 p : v) sum += p;
    return v.empty() ? sum : sum / static_cast<float>(v.size());
}

std::vector<std::array<Vec2, 3>> triangulatePolygon(const std::vector<Vec2>& input) {
    std::vector<std::array<Vec2, 3>> out;
    std::vector<Vec2> v = input;
    if (v.size() < 3) return out;
    if (polygonSignedArea(v) < 0) std::reverse(v.begin(), v.end());
    std::vector<std::size_t> idx(v.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::size_t guard = 0;
    // A pass either clips one corner or leaves the loop, so n points need at most n - 3 clips,
    // well below the guard.
    while (idx.size() > 3 && guard < input.size() * input.size() + 8) {
        ++guard;
        bool clipped = false;
        for (std::size_t k = 0; k < idx.size(); ++k) {
            Vec2 a = v[idx[(k + idx.size() - 1) % idx.size()]];
            Vec2 b = v[idx[k]];
            Vec2 c = v[idx[(k + 1) % idx.size()]];
            if (orient(a, b, c) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (std::size_t m = 0; m < idx.size() && empty; ++m) {
                Vec2 p = v[idx[m]];
                // Compared by value, so another vertex at the same place as a corner does not
                // block the ear.
                if (p == a || p == b || p == c) continue;
                if (insideTriangle(p, a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            // Only the index of the ear's tip goes; v stays as it is. A counter-clockwise square
            // clips corner 0 as (3, 0, 1) and leaves 1, 2, 3 as the last triangle.
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: keep what was found
    }
    if (idx.size() == 3 && orient(v[idx[0]], v[idx[1]], v[idx[2]]) > 0)
        out.push_back({v[idx[0]], v[idx[1]], v[idx[2]]});
    return out;
}

}  // namespace gloom
