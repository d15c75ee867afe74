/*
 * Holds colours in two forms: floats for arithmetic and bytes for compact storage, with implicit
 * conversion both ways. Arithmetic works channel by channel and includes alpha, so adding or
 * scaling colours changes opacity too. Results are not clamped until they pass through Color32 or
 * a call that asks for it.
 */
#pragma once

#include "engine/math/Maths.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace Orvo {

struct Color32;

// Linear RGBA in [0, 1] (values outside are kept; HDR colours are allowed).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Any index other than 0, 1 or 2 reaches alpha; there is no range check.
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return x * d; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    // Equal when the distance over all four channels is below about 1e-5. Color32 compares exactly
    // instead.
    friend bool operator==(Color x, Color y) {
        float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
        return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
    }
    friend bool operator!=(Color x, Color y) { return !(x == y); }

    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Maths::Clamp01(t)); }
    static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }

    // Hue, saturation and value all in [0, 1].
    static void RGBToHSV(Color c, float& h, float& s, float& v);
    // Hue wraps, so 1.25 equals 0.25. With hdr left true, a value above 1 yields channels above 1;
    // passing false clamps them to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // The weights add up to 1, so white gives 1. Alpha is ignored.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return std::fmax(std::fmax(r, g), b); }
};

// 8-bit RGBA; conversions from Color clamp to [0, 1] and round to the nearest step.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
    Color32(Color c) : r(Quantise(c.r)), g(Quantise(c.g)), b(Quantise(c.b)), a(Quantise(c.a)) {}
    // Dividing by 255 rather than 256 makes byte 255 map to exactly 1.0, the inverse of the
    // scaling in Quantise.
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend constexpr bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

private:
    // The clamp must come before the cast: 2.0 becomes 1.0 and then 255, whereas an unclamped 510
    // would wrap to 254 in a byte.
    static uint8_t Quantise(float v) {
        return static_cast<uint8_t>(Maths::RoundToInt(Maths::Clamp01(v) * 255.0f));
    }
};

} // namespace Orvo
