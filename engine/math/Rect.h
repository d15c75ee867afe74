/*
 * Describes a rectangle by one corner and a signed size. The edge accessors sort the two sides,
 * and Contains and Overlaps build on them, so a negative width or height still covers the expected
 * area.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace Orvo {

// Axis-aligned rectangle by its minimum corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    // With x = 10 and width = -4 the edges are 6 and 10.
    float xMin() const { return std::fmin(x, x + width); }
    float xMax() const { return std::fmax(x, x + width); }
    float yMin() const { return std::fmin(y, y + height); }
    float yMax() const { return std::fmax(y, y + height); }
    // The stored corner, which differs from min() when a size is negative.
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    // Inclusive of the minimum edges, exclusive of the maximum ones.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Exact comparison of the stored fields, so the same area described from opposite corners is
    // unequal.
    friend bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

} // namespace Orvo
