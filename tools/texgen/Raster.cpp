/*
 * Draws antialiased images from shapes given as signed distances: a shape returns a negative value
 * inside, zero on the edge and a positive one outside. Shapes and paints are closures over points
 * with y upwards, and combinators such as Union or Rotate wrap them in new closures. Canvas
 * samples both at pixel centres, mapped through a Frame, and keeps its pixels premultiplied by
 * alpha. ToImage comes last: it divides the alpha out again, spreads colour into clear neighbours
 * and flips the rows.
 */
#include "tools/texgen/Raster.h"

#include <algorithm>
#include <cmath>

namespace TexGen {

namespace {

constexpr float Pi = 3.14159265358979f;

float Dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
float Length(V2 a) {
    return std::sqrt(Dot(a, a));
}

} // namespace

Shape Circle(V2 centre, float radius) {
    return [=](V2 p) { return Length(p - centre) - radius; };
}

// `half` includes the rounded corners. For half 10 by 5 and radius 2, a point 13 to the right of
// the centre gives q.x 5, less the radius 3, its true distance from the side.
Shape RoundBox(V2 centre, V2 half, float radius) {
    return [=](V2 p) {
        V2 q{std::fabs(p.x - centre.x) - half.x + radius, std::fabs(p.y - centre.y) - half.y + radius};
        V2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

// Takes the nearest edge for the distance and counts crossings for the sign, so either winding
// order works. Needs at least one point, and neighbouring points must differ because each edge is
// divided by its squared length.
Shape Polygon(std::vector<V2> v) {
    return [v = std::move(v)](V2 p) {
        size_t n = v.size();
        float d = Dot(p - v[0], p - v[0]);
        float sign = 1.0f;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            V2 e = v[j] - v[i], w = p - v[i];
            float t = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            V2 b = w - e * t;
            // Squared distances are compared, leaving a single square root for the end.
            d = std::min(d, Dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            // Flips once for each edge that a horizontal ray from p crosses; an odd count leaves
            // the sign negative, meaning inside.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
                sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

// Distance to the nearest point of the segment, less the radius, which rounds the ends. The two
// points must differ.
Shape Capsule(V2 a, V2 b, float radius) {
    return [=](V2 p) {
        V2 pa = p - a, ba = b - a;
        float t = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
        return Length(pa - ba * t) - radius;
    };
}

// `facing` is the direction of the arc's middle in degrees, 0 being +x, and `halfAngle` reaches to
// each side of it, so 45 spans 90 degrees. `half` is half the stroke width.
Shape Arc(V2 centre, float radius, float half, float facing, float halfAngle) {
    float turn = (90.0f - facing) * Pi / 180.0f; // the arc is built around +y
    float c = std::cos(turn), s = std::sin(turn);
    float a = halfAngle * Pi / 180.0f;
    V2 sc{std::sin(a), std::cos(a)};
    return [=](V2 p) {
        V2 q = p - centre;
        V2 r{q.x * c - q.y * s, q.x * s + q.y * c};
        r.x = std::fabs(r.x);
        // Past the end of the arc the distance is taken to the end point, which gives round caps.
        // Mirroring x above lets one end stand for both.
        float d = sc.y * r.x > sc.x * r.y ? Length(r - sc * radius) : std::fabs(Length(r) - radius);
        return d - half;
    };
}

Shape Union(Shape a, Shape b) {
    return [=](V2 p) { return std::min(a(p), b(p)); };
}
// Negating b turns it inside out. The sign of the maximum is right, but near new corners the value
// can be less than the true distance, which shows in Grow, Outline and soft fills.
Shape Subtract(Shape a, Shape b) {
    return [=](V2 p) { return std::max(a(p), -b(p)); };
}
Shape Intersect(Shape a, Shape b) {
    return [=](V2 p) { return std::max(a(p), b(p)); };
}
Shape Grow(Shape s, float by) {
    return [=](V2 p) { return s(p) - by; };
}
Shape Move(Shape s, V2 by) {
    return [=](V2 p) { return s(p - by); };
}
// Turns the sample point backwards, so the shape turns counterclockwise for positive degrees. The
// pivot is the origin: rotate before Move to spin a shape in place.
Shape Rotate(Shape s, float degrees) {
    float a = -degrees * Pi / 180.0f, c = std::cos(a), sn = std::sin(a);
    return [=](V2 p) { return s({p.x * c - p.y * sn, p.x * sn + p.y * c}); };
}
// A band reaching `half` to both sides of the edge, so the stroke is twice that wide.
Shape Outline(Shape s, float half) {
    return [=](V2 p) { return std::fabs(s(p)) - half; };
}

// Starts at the top and alternates outer and inner points counterclockwise. Five points give 10
// vertices, 36 degrees apart.
std::vector<V2> StarPoints(int points, float outer, float inner, V2 centre) {
    std::vector<V2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = Pi / 2.0f + static_cast<float>(i) * Pi / static_cast<float>(points);
        float r = i % 2 == 0 ? outer : inner;
        v.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return v;
}

Orvo::Color Hex(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Paint Solid(Orvo::Color c) {
    return [=](V2) { return c; };
}

// Clamped, so the end colours continue beyond both heights. The heights must differ, as their
// difference is the divisor.
Paint Vertical(Orvo::Color top, Orvo::Color bottom, float yTop, float yBottom) {
    return [=](V2 p) {
        float t = std::clamp((yTop - p.y) / (yTop - yBottom), 0.0f, 1.0f);
        return Orvo::Color(top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                           top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t);
    };
}

Canvas::Canvas(int width, int height)
    : w(width), h(height), pixels(static_cast<size_t>(width) * height, Orvo::Color(0, 0, 0, 0)) {}

void Canvas::Fill(const Frame& f, const Shape& shape, const Paint& paint, float opacity, float soft) {
    // Intersecting the clip with the canvas keeps the indices valid when a frame hangs over the
    // border.
    int x0 = std::max(0, f.clipX), y0 = std::max(0, f.clipY);
    int x1 = std::min(w, f.clipX + f.clipW), y1 = std::min(h, f.clipY + f.clipH);
    float ramp = std::max(1.0f, soft);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            V2 p{(static_cast<float>(x) + 0.5f - f.cx) / f.unit,
                 (f.cy - static_cast<float>(y) - 0.5f) / f.unit};
            // Scaling to pixels makes the edge equally sharp at any unit. Cover is 0.5 on the
            // edge; with soft 4 it runs from full at 2 pixels inside to none at 2 outside.
            float d = shape(p) * f.unit;
            float cover = std::clamp(0.5f - d / ramp, 0.0f, 1.0f);
            if (cover <= 0.0f)
                continue;
            Orvo::Color c = paint(p);
            // Source-over blending with premultiplied colour: red at a = 0.5 over a clear pixel
            // stores r 0.5 and alpha 0.5.
            float a = c.a * cover * opacity;
            Orvo::Color& under = pixels[static_cast<size_t>(y) * w + x];
            under.r = c.r * a + under.r * (1.0f - a);
            under.g = c.g * a + under.g * (1.0f - a);
            under.b = c.b * a + under.b * (1.0f - a);
            under.a = a + under.a * (1.0f - a);
        }
}

// Overwrites the clip area without blending, so whatever was drawn there before is lost.
void Canvas::Shade(const Frame& f, const Paint& paint) {
    int x0 = std::max(0, f.clipX), y0 = std::max(0, f.clipY);
    int x1 = std::min(w, f.clipX + f.clipW), y1 = std::min(h, f.clipY + f.clipH);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            V2 p{(static_cast<float>(x) + 0.5f - f.cx) / f.unit,
                 (f.cy - static_cast<float>(y) - 0.5f) / f.unit};
            Orvo::Color c = paint(p);
            pixels[static_cast<size_t>(y) * w + x] = Orvo::Color(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        }
}

Orvo::Image Canvas::ToImage() const {
    std::vector<Orvo::Color> straight(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Orvo::Color& p = pixels[i];
        // Fully clear pixels have no colour to recover; they become white with alpha 0 for the
        // passes below.
        straight[i] =
            p.a > 0.0f ? Orvo::Color(p.r / p.a, p.g / p.a, p.b / p.a, p.a) : Orvo::Color(1, 1, 1, 0);
    }
    // Clear pixels beside a shape take its colour, so a filtered edge does not fade through white.
    for (int pass = 0; pass < 2; ++pass) {
        // Reads from `straight` and writes to `next`, so a pass grows the colour by exactly one
        // pixel, whatever the scan order.
        std::vector<Orvo::Color> next = straight;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (straight[static_cast<size_t>(y) * w + x].a > 0.0f)
                    continue;
                Orvo::Color sum(0, 0, 0, 0);
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                            continue;
                        const Orvo::Color& c = straight[static_cast<size_t>(ny) * w + nx];
                        if (c.a <= 0.0f)
                            continue;
                        sum.r += c.r;
                        sum.g += c.g;
                        sum.b += c.b;
                        ++n;
                    }
                // The mean counts covered neighbours alone, and alpha stays 0, so the visible
                // shape does not grow.
                if (n > 0)
                    next[static_cast<size_t>(y) * w + x] = Orvo::Color(sum.r / n, sum.g / n, sum.b / n, 0.0f);
            }
        // Colour alone moved: mark the filled ones so the next pass grows from them.
        for (size_t i = 0; i < next.size(); ++i)
            if (straight[i].a <= 0.0f && (next[i].r != 1.0f || next[i].g != 1.0f || next[i].b != 1.0f))
                next[i].a = pass == 0 ? 1e-9f : 0.0f;
        straight = std::move(next);
    }
    Orvo::Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(pixels.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Orvo::Color c = straight[static_cast<size_t>(y) * w + x];
            // Removes the 1e-9 marker that the first pass left on filled pixels.
            if (c.a < 1e-6f)
                c.a = 0.0f;
            // Canvas rows run downwards from the top, so the last one becomes row 0 of the image.
            image.SetPixel(x, h - 1 - y, Orvo::Color32(c));
        }
    return image;
}

} // namespace TexGen
