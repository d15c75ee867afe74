#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <string>

// Float colour helpers. Hue, saturation and brightness are those of the HSL model.
struct ColorExtension {
    // r, g, b drawn in that order from the engine's random source; a = 1.
    static Orvo::Color RandomColor();

    static Orvo::Color Set(Orvo::Color, float r, float g, float b, float a) { return {r, g, b, a}; }
    static Orvo::Color SetR(Orvo::Color c, float r) { return {r, c.g, c.b, c.a}; }
    static Orvo::Color SetG(Orvo::Color c, float g) { return {c.r, g, c.b, c.a}; }
    static Orvo::Color SetB(Orvo::Color c, float b) { return {c.r, c.g, b, c.a}; }
    static Orvo::Color SetA(Orvo::Color c, float a) { return {c.r, c.g, c.b, a}; }
    // r, g and b moved by `shift` and clamped to 0..1.
    static Orvo::Color Shift(Orvo::Color c, float shift);

    static float GetBrightness(Orvo::Color color);
    static float GetSaturation(Orvo::Color color);
    // Degrees in [0, 360); 0 for a grey.
    static float GetHue(Orvo::Color color);
    // "#RRGGBBAA" of the byte colour (halves round to even).
    static std::string ToHex(Orvo::Color c);
};

// Byte colour helpers. Packed integers hold alpha in the top byte, then red, green and blue.
struct Color32Extension {
    // r, g, b drawn in that order, each 0..255; a = 255.
    static Orvo::Color32 RandomColor();

    static Orvo::Color32 Set(Orvo::Color32, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        return {r, g, b, a};
    }
    static Orvo::Color32 SetR(Orvo::Color32 c, uint8_t r) { return {r, c.g, c.b, c.a}; }
    static Orvo::Color32 SetG(Orvo::Color32 c, uint8_t g) { return {c.r, g, c.b, c.a}; }
    static Orvo::Color32 SetB(Orvo::Color32 c, uint8_t b) { return {c.r, c.g, b, c.a}; }
    static Orvo::Color32 SetA(Orvo::Color32 c, uint8_t a) { return {c.r, c.g, c.b, a}; }

    static uint32_t ToUInt(Orvo::Color32 color) {
        return (uint32_t{color.a} << 24) | (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
    }
    static int32_t ToInt(Orvo::Color32 color) { return static_cast<int32_t>(ToUInt(color)); }
    static Orvo::Color32 ToColor32(uint32_t color) {
        return {static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8),
                static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 24)};
    }
    // r, g and b raised by `shift`, at most 255.
    static Orvo::Color32 Shift(Orvo::Color32 c, uint8_t shift);

    static float GetBrightness(Orvo::Color32 color);
    static float GetSaturation(Orvo::Color32 color);
    static float GetHue(Orvo::Color32 color);
    // "#RRGGBBAA", upper-case.
    static std::string ToHex(Orvo::Color32 c);
};
