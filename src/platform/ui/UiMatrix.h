#pragma once
// A 2D affine transform (rotation, scale, translation) between the local space of an interface rect
// and canvas space: p' = (a*x + c*y + tx, b*x + d*y + ty).

#include <cmath>

#include "platform/object/Vector.h"

namespace gloom {

struct UiMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static UiMatrix translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Translation, then rotation by `degrees` about z, then scale, as one local-to-parent transform.
    static UiMatrix trs(Vec2 t, float degrees, Vec2 s) {
        float r = degrees * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        if (degrees == 0) {
            cs = 1;
            sn = 0;
        }
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    UiMatrix operator*(const UiMatrix& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    bool invertible() const { return std::fabs(determinant()) > 1e-12f; }
    // Only meaningful when invertible().
    UiMatrix inverse() const {
        float det = determinant();
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // How much the transform scales lengths along y (the size factor for text).
    float scaleY() const { return std::sqrt(c * c + d * d); }
    float scaleX() const { return std::sqrt(a * a + b * b); }
};

}  // namespace gloom
