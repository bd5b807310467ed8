/*
 * Value types for positions, rotations and colours, with the arithmetic that transforms and tweens
 * build on. Angles are degrees at the interface and radians only inside the trigonometry. Quat
 * does the real work: axisAngle() builds a rotation, the product chains them, rotate() applies one
 * to a point, and eulerDegrees() turns it back into angles. Equality compares components exactly,
 * with no tolerance.
 */
#pragma once
// Small vector and rotation types shared by the runtime and the game.
#include <cmath>

namespace kv {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.f;
constexpr float kRadToDeg = 180.f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    // A length of almost zero gives the zero vector instead of a division by zero, so the result
    // is not always of length 1.
    Vec2 normalized() const { float l = length(); return l > 1e-12f ? *this / l : Vec2{}; }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const { float l = length(); return l > 1e-12f ? *this / l : Vec3{}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};

// A rotation as a unit quaternion; the default is no rotation. conjugate() is the inverse, and
// rotate() keeps lengths, only while the quaternion has length 1.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quat&) const = default;

    static Quat axisAngle(Vec3 axis, float degrees) {
        Vec3 a = axis.normalized();
        // A quaternion holds half the angle: 90 degrees about z gives (0, 0, 0.707, 0.707). The
        // axis may have any length except zero.
        float h = degrees * kDegToRad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotation applied z, then x, then y (the usual order for Euler angles in degrees).
    static Quat euler(float xDeg, float yDeg, float zDeg) {
        return axisAngle({0, 1, 0}, yDeg) * axisAngle({1, 0, 0}, xDeg) * axisAngle({0, 0, 1}, zDeg);
    }
    static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }
    static Quat zRotation(float degrees) { return axisAngle({0, 0, 1}, degrees); }

    // The right factor acts first: (a * b).rotate(v) equals a.rotate(b.rotate(v)), so a parent's
    // rotation stands on the left.
    constexpr Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
    Vec3 rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        // Two cross products replace the full product q * v * conjugate. For 90 degrees about z
        // and v = (1, 0, 0), t is (0, 1.414, 0); t * w adds (0, 1, 0) and the last cross product
        // adds (-1, 0, 0), which leaves (0, 1, 0).
        Vec3 t = cross(u, v) * 2.f;
        return v + t * w + cross(u, t);
    }
    Quat normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
    // Angle about z in degrees, for a rotation that is mostly in the screen plane.
    float zDegrees() const {
        Vec3 r = rotate({1, 0, 0});
        // Lies between -180 and 180, so a turn of 270 degrees reads as -90.
        return std::atan2(r.y, r.x) * kRadToDeg;
    }
    Vec3 eulerDegrees() const;
    static Quat slerp(Quat a, Quat b, float t);
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};

inline Quat Quat::slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negation are the same rotation; flipping one makes the blend take the
    // shorter way round.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // For nearly equal rotations sin(th) comes close to 0 and the division below loses precision,
    // so blend straight and restore the length.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}.normalized();
    }
    float th = std::acos(d), s = std::sin(th);
    // Halfway from 0 to 90 degrees about z, th is 45 degrees and both weights are 0.541, which
    // gives w = 0.924, the cosine of 22.5 degrees: a turn of 45.
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

inline Vec3 Quat::eulerDegrees() const {
    // Inverse of euler(): y * x * z order.
    float sinX = 2.f * (w * x - y * z);
    // Rounding can push the value just past 1 or -1, where asin returns NaN.
    sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
    // x comes back between -90 and 90, so the angles can differ from those given to euler() and
    // still mean the same rotation: (120, 0, 0) returns as (60, 180, 180).
    float ex = std::asin(sinX);
    float ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y));
    float ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z));
    return {ex * kRadToDeg, ey * kRadToDeg, ez * kRadToDeg};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color bytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // A colour written as 0xRRGGBB, usable in constants.
    static constexpr Color hex(unsigned rgb, float alpha = 1.f) {
        // 0xFF8000 gives r = 1, g = 128 / 255 = 0.502 and b = 0.
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// t is not clamped: lerp(10, 20, 1.5) is 25.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace kv
