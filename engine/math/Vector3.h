/*
 * Provides the three-component vector used for positions, directions and scales, and the
 * four-component one that matrices multiply. Near-zero input yields a zero vector or angle instead
 * of a division by zero, and the quaternion code relies on that to detect unusable axes. Equality
 * allows for round-off, and interpolation comes in clamped and unclamped forms for Vector3.
 */
#pragma once

#include "engine/math/Vector2.h"

#include <cmath>

namespace Orvo {

// y up, x right, z away from the camera (the camera sits at negative z looking toward +z).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y), z(0.0f) {}
    // Explicit in both directions, so z is never dropped or invented by a silent conversion. Going
    // to Vector2 and back leaves z at 0.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // Any index other than 0 or 1 reaches z; there is no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A length of 1e-5 or less gives the zero vector. Quaternion::AngleAxis, LookRotation and
    // FromToRotation test for that zero result, so the fallback must stay.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = Normalized(); }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    // Equal when closer than 1e-5 (squared distance below 1e-10).
    friend bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
    friend bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the inputs flips the result. right x up gives forward, and up x
    // forward gives right. Parallel or zero inputs give zero.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Maths::Clamp01(t)); }
    // At t = 0 this is a; t outside [0, 1] carries on along the line beyond the end points.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Taken per component, so together with Max it gives the corners of the box around two points.
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = onNormal.SqrMagnitude();
        if (sq < 1e-15f)
            return zero();
        // Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) onto
        // (2, 0, 0) is 6 / 4 = 1.5 times the axis, or (3, 0, 0).
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // Removes the part of v along the normal. A near-zero normal projects to zero, so v comes back
    // unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // Needs a unit normal. (0, -1, 1) against up has dot -1 and becomes (0, 1, 1).
    static Vector3 Reflect(Vector3 d, Vector3 normal) { return d - 2.0f * Dot(d, normal) * normal; }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sq = v.SqrMagnitude();
        // Comparing squares leaves the square root to vectors that do exceed the limit. maxLength
        // should not be negative: squaring hides its sign, and a longer vector would come back
        // reversed.
        if (sq > maxLength * maxLength)
            return v / std::sqrt(sq) * maxLength;
        return v;
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // Lands exactly on the target once it is within reach, so repeated calls settle instead of
        // oscillating. From (0, 0, 0) to (10, 0, 0) with maxDelta 3, the steps are 3, 6, 9 and
        // then 10.
        if (m <= maxDelta || m == 0.0f)
            return target;
        return current + d / m * maxDelta;
    }
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f)
            return 0.0f;
        // The clamp keeps round-off in the ratio from making acos return NaN for parallel vectors.
        return std::acos(Maths::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Maths::Rad2Deg;
    }
    // Angle in degrees around `axis`; the sign follows the axis (left-handed: clockwise seen along the axis).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        float angle = Angle(from, to);
        Vector3 c = Cross(from, to);
        // The axis supplies only the sign; the size is the full angle between the vectors, not one
        // measured in the plane across the axis. From forward to right about up gives +90. A zero
        // dot product counts as positive, so opposite vectors give +180.
        return Dot(axis, c) < 0.0f ? -angle : angle;
    }
};

// Four components for homogeneous coordinates and matrix rows and columns. The default w is 0, so
// a point must set it to 1 itself.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // With w = 1 a matrix product includes translation, and with w = 0 it leaves translation out.
    // Mat4::MultiplyPoint passes 1.
    constexpr Vector4(Vector3 v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}
    // Drops w without dividing by it; a projected point needs the divide first.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    // Any index other than 0, 1 or 2 reaches w. The matrix-vector product writes its rows through
    // this reference.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    // The tolerance covers all four components, w included, at the same distance of about 1e-5.
    friend bool operator==(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
    friend bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }
    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // t is clamped to [0, 1], so this does not extrapolate.
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Maths::Clamp01(t); }
};

} // namespace Orvo
