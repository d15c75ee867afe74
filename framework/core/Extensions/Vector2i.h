#pragma once

#include "engine/math/Vector3.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

// Integer grid position. Its text form is "x  y" (two spaces) and reads back from that form.
struct Vector2i {
    int x = 0;
    int y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int x, int y) : x(x), y(y) {}

    static constexpr Vector2i zero() { return {0, 0}; }
    static constexpr Vector2i one() { return {1, 1}; }
    static constexpr Vector2i left() { return {-1, 0}; }
    static constexpr Vector2i right() { return {1, 0}; }
    static constexpr Vector2i up() { return {0, 1}; }
    static constexpr Vector2i down() { return {0, -1}; }

    Orvo::Vector3 ConvertToV3() const { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }
    // Grid (Manhattan) distance.
    static int Distance(Vector2i a, Vector2i b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

    friend constexpr bool operator==(Vector2i a, Vector2i b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vector2i a, Vector2i b) { return !(a == b); }
    friend constexpr Vector2i operator+(Vector2i a, Vector2i b) { return {a.x + b.x, a.y + b.y}; }
    bool Equals(const Vector2i& other) const { return *this == other; }
    int GetHashCode() const { return x ^ y; }

    std::string ToString() const { return std::to_string(x) + "  " + std::to_string(y); }
    // Absent or empty text, or anything but two space-separated pieces, gives zero; a piece that does not
    // parse gives 0 for its component.
    static Vector2i FromString(const std::optional<std::string>& text);
};

template <>
struct std::hash<Vector2i> {
    size_t operator()(const Vector2i& v) const noexcept { return static_cast<size_t>(v.GetHashCode()); }
};
