/*
 * Builds rotations from angles, axes and directions, reads them back, and blends between them.
 * Most results rest on unit quaternions: Normalize restores that length, and degenerate input such
 * as a zero axis or direction falls back to the identity. Since q and -q are the same rotation,
 * Angle and the blending methods look at the sign of the dot product to take the shorter way
 * round. Angles are degrees at the interface and radians inside.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace Orvo {

namespace {

// fmod keeps the sign of its input, hence the add: -90 becomes 270, and 725 becomes 5.
float WrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    // fmod of a tiny negative can land exactly on 360 after the add.
    if (r >= 360.0f)
        r -= 360.0f;
    return r;
}

// The three vectors must be unit length, mutually perpendicular and satisfy right = up x forward,
// otherwise they do not describe a rotation.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // Columns of the rotation matrix are the basis vectors.
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace equals 4w² - 1, so a positive one means |w| is above 0.5 and safe to divide by.
    // Otherwise the largest diagonal element picks the largest of x, y and z. In each branch s is
    // four times the chosen component: the identity has trace 3, s = 4 and w = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f)
        return identity();
    // A quaternion stores half the angle: 90 degrees about y gives (0, 0.7071, 0, 0.7071).
    float half = degrees * Maths::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first. EulerAngles extracts its angles on the basis of this same
    // order, so the two must change together.
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
           AngleAxis(zDeg, Vector3::forward());
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalize(*this);
    float r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float r01 = 2 * (q.x * q.y - q.w * q.z);
    float r02 = 2 * (q.x * q.z + q.w * q.y);
    float r10 = 2 * (q.x * q.y + q.w * q.z);
    float r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float r12 = 2 * (q.y * q.z - q.w * q.x);
    float r22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // R = Ry * Rx * Rz, so R12 = -sin(x).
    float sx = Maths::Clamp(-r12, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sx) < 0.9999995f) {
        ex = std::asin(sx);
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z is put to 0.
        ex = sx > 0 ? Maths::PI / 2 : -Maths::PI / 2;
        ez = 0.0f;
        // Only the combined turn about the vertical is left to read. Euler(90, 30, 10) reads back
        // as (90, 20, 0), since z is subtracted from y; looking the other way they add up, which
        // flips the sign of r01.
        ey = sx > 0 ? std::atan2(r01, r00) : std::atan2(-r01, r00);
    }
    return {WrapDegrees(ex * Maths::Rad2Deg), WrapDegrees(ey * Maths::Rad2Deg),
            WrapDegrees(ez * Maths::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    float w = Maths::Clamp(q.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(w) * Maths::Rad2Deg;
    float s = std::sqrt(1.0f - w * w);
    // s is the sine of the half angle. Near zero the axis is undefined, so a fixed one is returned
    // to avoid dividing by it.
    axis = s < 1e-6f ? Vector3::right() : Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f)
        return identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // A zero up lands here too. The helper switches to right when f is within about 26 degrees of
    // vertical, so the second cross product stays well away from zero.
    if (r.SqrMagnitude() == 0.0f) {
        // up is parallel to forward: any right-angle partner will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f).Normalized();
    }
    // f and r are perpendicular unit vectors, so u needs no normalising.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f)
        return identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f)
        return identity();
    // For opposite vectors the general formula below gives nearly all zeros. Any axis
    // perpendicular to a will serve for the half turn; up replaces right when a lies along x.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.SqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos, which are in the same ratio as the sine
    // and cosine of the half angle. Normalising therefore gives the rotation without trigonometry.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1e-12f)
        return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fabs(Dot(a, b));
    // Rotations closer than about 0.16 degrees count as equal, so RotateTowards snaps to its
    // target there.
    if (d > 1.0f - 1e-6f)
        return 0.0f;
    return std::acos(std::fmin(d, 1.0f)) * 2.0f * Maths::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close to parallel, sin(theta) approaches zero and the weights below would lose precision, so
    // a normalised straight blend is used.
    if (d > 0.9995f) {
        return Normalize(
            {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Maths::Clamp01(t));
}

// Follows the same arc as Slerp but not at constant speed, as the blend is straight and then
// normalised.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Maths::Clamp01(t);
    if (Dot(a, b) < 0.0f)
        b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f)
        return to;
    // Turns the step into a fraction of the arc: 30 degrees out of 90 gives t = 0.333. The cap at
    // 1 stops overshoot, while a negative step turns away from the target.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
}

} // namespace Orvo
