/*
 * Provides the two-component vector that Rect and Vector3 build on. Operators and helpers return
 * new values, while Normalize and the compound assignments change the vector in place by way of
 * them. Lengths and angles are guarded against zero-length input, and equality allows for
 * round-off. Angles are returned in degrees.
 */
#pragma once

#include "engine/math/Maths.h"

#include <cmath>

namespace Orvo {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    // Index 0 is x and any other index is y; there is no range check.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    // Avoids the square root, so it suits comparing lengths against a squared limit, as
    // ClampMagnitude does.
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero when the vector is too short to have a direction.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = Normalized(); }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // Equal when closer than 1e-5 (squared distance below 1e-10), so round-off does not split equal points.
    friend bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
    friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Maths::Clamp01(t)); }
    // t outside [0, 1] extrapolates: from 2 to 4 with t = 1.5 gives 5.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    // Turned 90 degrees counter-clockwise.
    static Vector2 Perpendicular(Vector2 d) { return {-d.y, d.x}; }
    // The normal must be unit length, or the bounce is scaled wrongly. (1, -1) against the normal
    // (0, 1) has dot -1 and becomes (1, 1).
    static Vector2 Reflect(Vector2 d, Vector2 normal) { return d - 2.0f * Dot(d, normal) * normal; }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.SqrMagnitude();
        // Being greater than a square, sq is above zero here, so the division is defined. (3, 4)
        // limited to 1 becomes (0.6, 0.8).
        if (sq > maxLength * maxLength)
            return v / std::sqrt(sq) * maxLength;
        return v;
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.Magnitude();
        // Returning the target itself gives an exact arrival with no overshoot. The zero test
        // matters for a negative maxDelta, which would otherwise divide by zero; away from the
        // target such a step moves further off.
        if (m <= maxDelta || m == 0.0f)
            return target;
        return current + d / m * maxDelta;
    }
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f)
            return 0.0f;
        // Round-off can push the ratio slightly past 1, where acos returns NaN; the clamp prevents
        // that.
        return std::acos(Maths::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Maths::Rad2Deg;
    }
    // Angle in degrees, positive counter-clockwise from `from` to `to`.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The 2D cross product carries the turning direction: from right to up it is 1, giving
        // +90, and from up to right it is -1, giving -90.
        float sign = Maths::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
};

} // namespace Orvo
