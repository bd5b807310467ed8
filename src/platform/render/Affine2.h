#pragma once
// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. Drawing maps shape
// points through the object's projected transform and the camera with it.
#include <cmath>
#include "platform/core/Math.h"

namespace kv {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (this * o) applies o first.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b,      b * o.a + d * o.b,      a * o.c + c * o.d,
                b * o.c + d * o.d,      a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float det() const { return a * d - b * c; }
    // The length scale of the map: how much a small circle grows.
    float meanScale() const { return std::sqrt(std::fabs(det())); }
    Affine2 inverse() const {
        float k = det();
        if (std::fabs(k) < 1e-20f) return {0, 0, 0, 0, 0, 0};
        float ia = d / k, ib = -b / k, ic = -c / k, id = a / k;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    static Affine2 translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 rotate(float degrees) {
        float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Columns: where the unit x and y axes go, and the origin.
    static Affine2 fromAxes(Vec2 xAxis, Vec2 yAxis, Vec2 origin) {
        return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y};
    }
};

}  // namespace kv
