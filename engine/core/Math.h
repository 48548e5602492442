#pragma once
// Vectors, quaternions, rects and colours with the conventions the game's logic assumes: a left-handed world
// with y up, rotations in degrees at the interface, Euler order Z, X, Y (roll, then pitch, then yaw).
#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

class FieldVisitor;

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// Round half to even, as the game's amounts round.
inline float Round(float v) { return std::nearbyint(v); }
inline int RoundToInt(float v) { return int(std::nearbyint(v)); }
inline int FloorToInt(float v) { return int(std::floor(v)); }
inline int CeilToInt(float v) { return int(std::ceil(v)); }
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    void Visit(FieldVisitor& v);
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(const Vector3&) const = default;
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    // A zero (or nearly zero) vector normalises to zero.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    void Normalize() { *this = normalized(); }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static float SqrDistance(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude(); }
    // Distance in the ground plane (y ignored).
    static float HorizontalDistance(Vector3 a, Vector3 b) { return Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.magnitude();
        if (m <= maxDelta || m == 0) return target;
        return cur + d / m * maxDelta;
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Angle in degrees between two directions, 0..180.
    static float Angle(Vector3 a, Vector3 b) {
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0;
        return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
    }
    void Visit(FieldVisitor& v);
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vector4&) const = default;
    void Visit(FieldVisitor& v);
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // v' = q v q^-1, expanded; inline: every pose read and move along a parent chain turns a point.
    Vector3 operator*(Vector3 v) const {
        float x2 = x * 2, y2 = y * 2, z2 = z * 2;
        float xx = x * x2, yy = y * y2, zz = z * z2, xy = x * y2, xz = x * z2, yz = y * z2;
        float wx = w * x2, wy = w * y2, wz = w * z2;
        return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
    }
    bool operator==(const Quaternion&) const = default;

    // Rotation by Euler angles in degrees: about z, then x, then y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible; identity for zero.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // LookRotation of a forward that is already `normalized()` of some vector and not zero: the rest of the work.
    // A level forward (y a zero of either sign) with the world's up, the creeps' and the towers' way of looking, takes
    // a shorter path with the very same bits.
    static Quaternion LookRotationOfUnit(Vector3 f, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    // t clamped to 0..1. Inline with its lerp of close rotations, the turn of most steps: the two rotations stay in
    // registers rather than go through memory in halves.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    Quaternion normalized() const;
    // Euler angles in degrees, each in 0..360.
    Vector3 eulerAngles() const;
    void Visit(FieldVisitor& v);
};

// Whether two values hold the same bits: a -0 is not a 0, and a NaN is the NaN it is.
template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

namespace detail {
// The look rotation's sums for any forward and up, which LookRotationOfUnit shortens for a level forward.
Quaternion LookRotationSums(Vector3 f, Vector3 up);
// Lerp of a `t` within 0..1 towards a `b` on the same side as `a` (their dot product not below 0).
inline Quaternion LerpAligned(Quaternion a, Quaternion b, float t) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}
// The look rotation's sums for a level forward f = (a, e, c), e a zero of either sign, and up = (0, 1, 0), into `q`;
// false where the full sums must run instead. The same operations in the same order, less those whose outcome is
// known exactly: a product with a zero of a finite number is a zero, a zero plus a number is that number, and a zero
// divided by a positive finite number is that zero. The right vector (c, 0, -a) over its length and the forward span
// the level plane, so the rotation has no x or z part but zeros; the full sums' signs of those zeros are kept. Only
// the two branches a level forward of about unit length takes are here: a forward of another length leaves.
inline bool LookLevel(Vector3 f, Quaternion& q) {
    const float a = f.x, e = f.y, c = f.z;
    // Cross(up, f): up.y * f.z - up.z * f.y, and so on.
    const float rx0 = c - 0.0f * e, ry0 = 0.0f * a - 0.0f * c, rz0 = 0.0f * e - a;
    // Its length: the zero square of the y part adds nothing.
    const float m = std::sqrt(rx0 * rx0 + rz0 * rz0);
    if (!(m > 1e-5f && m < 1e30f)) return false;
    const float rx = rx0 / m, ry = ry0, rz = rz0 / m;
    // Cross(f, r).
    const float ux = e * rz - c * ry, uy = c * rx - a * rz, uz = a * ry - e * rx;
    const float trace = rx + uy + c;
    // Whichever branch, the x and z parts are zeros and the final length is that of the y and w parts.
    float qy, qw;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q.x = uz - e;
        q.z = ry - ux;
        qy = (a - rz) / s;
        qw = 0.25f * s;
    } else if (rx > uy && rx > c) {
        return false;
    } else if (uy > c) {
        const float s = std::sqrt(1.0f + uy - rx - c) * 2;
        q.x = ux + ry;
        q.z = e + uz;
        qy = 0.25f * s;
        qw = (a - rz) / s;
    } else {
        return false;
    }
    const float n = std::sqrt(qy * qy + qw * qw);
    if (n < 1e-12f) {
        q = Quaternion::identity();
        return true;
    }
    q.y = qy / n;
    q.w = qw / n;
    return true;
}
// Slerp's sines for rotations apart, whose dot product `d` is from 0 to 0.9995.
Quaternion SlerpApart(Quaternion a, Quaternion b, float d, float t);
}  // namespace detail

// Inline with its level path: a creep's or a tower's look keeps its forward and answer in registers.
inline Quaternion Quaternion::LookRotationOfUnit(Vector3 f, Vector3 up) {
    Quaternion q;
    if (f.y == 0 && SameBits(up, Vector3::up()) && detail::LookLevel(f, q)) return q;
    return detail::LookRotationSums(f, up);
}

inline Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

inline Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Close rotations: the lerp, whose own clamp and side test change nothing here (the dot of a with the turned b
    // is exactly the positive d).
    if (d > 0.9995f) return detail::LerpAligned(a, b, t);
    return detail::SlerpApart(a, b, d, t);
}

// The last call of a rotation function and its answer: a step that asks again with the very same arguments (a
// turret idling towards the gate, a creep standing still) computes nothing. Arguments are compared by their bits, so
// the answer is always exactly the function's own (a -0 or a NaN argument is never taken for another).
// A look depends on its forward only through the forward's direction: a creep walking straight at a point asks with
// a shorter forward each step, whose direction often rounds to the same bits, and then only the direction is worked
// out again.
struct LookRotationMemo {
    Quaternion operator()(Vector3 forward) {
        if (valid_ && SameBits(forward, forward_)) return answer_;
        forward_ = forward;
        const Vector3 f = forward.normalized();
        if (!valid_ || !SameBits(f, unit_)) {
            unit_ = f;
            answer_ = f.sqrMagnitude() == 0 ? Quaternion::identity() : Quaternion::LookRotationOfUnit(f);
            valid_ = true;
        }
        return answer_;
    }

private:
    friend struct SlerpMemo;
    Vector3 forward_;
    Vector3 unit_;
    Quaternion answer_;
    bool valid_ = false;
};

struct SlerpMemo {
    Quaternion operator()(Quaternion a, Quaternion b, float t) {
        if (!valid_ || !SameBits(a, a_) || !SameBits(b, b_) || !SameBits(t, t_)) {
            a_ = a;
            b_ = b;
            t_ = t;
            answer_ = Quaternion::Slerp(a, b, t);
            valid_ = true;
        }
        return answer_;
    }

private:
    Quaternion a_, b_, answer_;
    float t_ = 0;
    bool valid_ = false;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Contains(Vector3 p) const { return Contains(Vector2{p.x, p.y}); }
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    bool operator==(const Rect&) const = default;
    void Visit(FieldVisitor& v);
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    void Visit(FieldVisitor& v);
};

}  // namespace engine
