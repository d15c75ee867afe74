#pragma once

#include "engine/math/Color.h"
#include "engine/render/Image.h"

#include <functional>
#include <vector>

namespace TexGen {

struct V2 {
    float x = 0.0f;
    float y = 0.0f;
};
inline V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline V2 operator*(V2 a, float k) {
    return {a.x * k, a.y * k};
}

// Shapes are signed distances in a frame's units: negative inside, zero on the edge.
using Shape = std::function<float(V2)>;
// Straight-alpha colour at a point of the frame.
using Paint = std::function<Orvo::Color(V2)>;

Shape Circle(V2 centre, float radius);
Shape RoundBox(V2 centre, V2 half, float radius);
Shape Polygon(std::vector<V2> points);
// A stroke from a to b with round ends.
Shape Capsule(V2 a, V2 b, float radius);
// A ring arc of `radius` and half-thickness `half` spanning `halfAngle` degrees either side of the
// direction `facing` (degrees, 0 along +x, counter-clockwise).
Shape Arc(V2 centre, float radius, float half, float facing, float halfAngle);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// Grown outwards by `by` (negative shrinks); corners round off as they grow.
Shape Grow(Shape s, float by);
Shape Move(Shape s, V2 by);
Shape Rotate(Shape s, float degrees);
// A band of half-width `half` along the shape's edge.
Shape Outline(Shape s, float half);
// Points of a star of `points` tips, the first straight up.
std::vector<V2> StarPoints(int points, float outer, float inner, V2 centre = {});

Orvo::Color Hex(unsigned rgb, float alpha = 1.0f);
Paint Solid(Orvo::Color c);
// From `top` at y = `yTop` to `bottom` at y = `yBottom`.
Paint Vertical(Orvo::Color top, Orvo::Color bottom, float yTop, float yBottom);

// Where a drawing sits in the picture: its origin at pixel (cx, cy) counted from the top-left, `unit`
// pixels per frame unit, y up; drawing stays inside the clip box (pixels, top-left origin).
struct Frame {
    float cx = 0.0f;
    float cy = 0.0f;
    float unit = 1.0f;
    int clipX = 0;
    int clipY = 0;
    int clipW = 0;
    int clipH = 0;
};

// A picture drawn shape over shape, antialiased over one pixel.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return w; }
    int height() const { return h; }

    // Covers the shape with the paint; `soft` widens the edge (pixels) for shadows and glows.
    void Fill(const Frame& frame, const Shape& shape, const Paint& paint, float opacity = 1.0f,
              float soft = 1.0f);
    // Sets each pixel of the clip box from a function of the frame point (for gradients and glows).
    void Shade(const Frame& frame, const Paint& paint);

    // Rows bottom-up, as the engine keeps them.
    Orvo::Image ToImage() const;

private:
    int w;
    int h;
    std::vector<Orvo::Color> pixels; // premultiplied, rows top-down
};

} // namespace TexGen
