/*
 * Lists the math types' fields for visitors and does the heavier quaternion work: building
 * rotations from axes, angles and directions, blending them and reading them back as angles.
 * Angles come in and go out in degrees, with radians used only inside. AngleAxis and LookRotation
 * answer identity for a zero vector.
 */
#include "engine/core/Math.h"

#include "engine/core/Field.h"

namespace engine {

void Vector2::Visit(FieldVisitor& v) { v.Field("x", x); v.Field("y", y); }
void Vector3::Visit(FieldVisitor& v) { v.Field("x", x); v.Field("y", y); v.Field("z", z); }
void Vector4::Visit(FieldVisitor& v) { v.Field("x", x); v.Field("y", y); v.Field("z", z); v.Field("w", w); }
void Quaternion::Visit(FieldVisitor& v) { v.Field("x", x); v.Field("y", y); v.Field("z", z); v.Field("w", w); }
void Rect::Visit(FieldVisitor& v) { v.Field("x", x); v.Field("y", y); v.Field("width", width); v.Field("height", height); }
void Color::Visit(FieldVisitor& v) { v.Field("r", r); v.Field("g", g); v.Field("b", b); v.Field("a", a); }

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0) return identity();
    float h = deg * Mathf::Deg2Rad * 0.5f, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// The rightmost factor acts first: roll about z, then pitch about x, then yaw about y. eulerAngles
// relies on this order.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity();
    return LookRotationOfUnit(f, up);
}


Quaternion detail::LookRotationSums(Vector3 f, Vector3 up) {
    Vector3 r = Vector3::Cross(up, f).normalized();
    // The cross product vanishes when up is parallel to f. With both (0,1,0), world forward takes
    // over and r becomes (-1,0,0).
    if (r.sqrMagnitude() == 0) {
        // Looking straight along up: any right vector perpendicular to forward will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::forward(), f).normalized();
    }
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root for a component that is well away from zero, since s is four
    // times that component and divides the others. A half turn about y has diagonal -1, 1, -1 and
    // trace -1, so the m11 branch gets s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // Opposite vectors have no cross product to turn about, so any perpendicular axis serves;
    // right fails when a lies along x, and up replaces it.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Sine over 1 + cosine is the tangent of the half angle, so normalizing gives the half-angle
    // quaternion without trigonometry. At 90 degrees both parts are 1 and become 0.707.
    return Quaternion{c.x, c.y, c.z, 1 + d}.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value. Angles below about 0.16 degrees
    // read as exactly 0, which makes RotateTowards snap to its target.
    float d = std::fabs(Dot(a, b));
    return d > 0.999999f ? 0.0f : std::acos(std::min(d, 1.0f)) * 2 * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Flipping b's sign keeps its rotation but blends along the shorter way.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return detail::LerpAligned(a, b, t);
}

// Divides by the sine of the angle between a and b, so d must lie strictly between -1 and 1.
Quaternion detail::SlerpApart(Quaternion a, Quaternion b, float d, float t) {
    float theta = std::acos(d), s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    // With 90 degrees to go and 30 allowed, t is 1/3; the cap at 1 prevents overshoot.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): yaw * pitch * roll.
    Quaternion q = normalized();
    float sinPitch = 2 * (q.w * q.x - q.y * q.z);
    float pitch, yaw, roll;
    // Within about 0.8 degrees of straight up or down, yaw and roll turn about nearly the same
    // axis, so roll is set to 0 and yaw carries both.
    if (std::fabs(sinPitch) >= 0.9999f) {
        pitch = std::copysign(Mathf::PI / 2, sinPitch);
        yaw = std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
        roll = 0;
    } else {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
        roll = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
    }
    auto wrap = [](float rad) {
        float d = rad * Mathf::Rad2Deg;
        // fmod keeps the sign, so -90 becomes 270 after the addition.
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        return d >= 359.9999f ? 0.0f : d;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

}  // namespace engine
