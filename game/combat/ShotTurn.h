#pragma once
// The turn of a flying shot towards where it heads: the very sums of engine::Quaternion::LookRotation about the
// world's up, written out here so that a shot's flight, which also needs the length of its way and the way's
// direction, works each of them out once. A zero way keeps no turn (identity).
#include <cmath>

#include "engine/core/Math.h"

namespace Dravik {

[[gnu::always_inline]] inline engine::Quaternion ShotTurn(engine::Vector3 forward) {
    using engine::Quaternion;
    using engine::Vector3;
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return Quaternion::identity();
    Vector3 r = Vector3::Cross(Vector3::up(), f).normalized();
    if (r.sqrMagnitude() == 0) r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::forward(), f).normalized();
    const Vector3 u = Vector3::Cross(f, r);
    const float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    const float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (m < 1e-12f) return Quaternion::identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

}  // namespace Dravik
