#include "framework/extras/Extensions/ColorExtension.h"

#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/math/Maths.h"

#include <algorithm>
#include <cmath>

using Orvo::Color;
using Orvo::Color32;
using Orvo::Maths;

namespace {

Color ToFloat(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::nearbyint(Maths::Clamp01(channel) * 255.0f));
}

} // namespace

Color ColorExtension::RandomColor() {
    float r = Orvo::Random::Value();
    float g = Orvo::Random::Value();
    float b = Orvo::Random::Value();
    return {r, g, b, 1.0f};
}

Color ColorExtension::Shift(Color c, float shift) {
    return {Maths::Clamp01(c.r + shift), Maths::Clamp01(c.g + shift), Maths::Clamp01(c.b + shift), c.a};
}

float ColorExtension::GetBrightness(Color color) {
    return (std::max({color.r, color.g, color.b}) + std::min({color.r, color.g, color.b})) / 2.0f;
}

float ColorExtension::GetSaturation(Color color) {
    float mx = std::max({color.r, color.g, color.b});
    float mn = std::min({color.r, color.g, color.b});
    if (Maths::Approximately(mn, mx))
        return 0.0f;
    float lightness = (mx + mn) / 2.0f;
    return lightness <= 0.5f ? (mx - mn) / (mx + mn) : (mx - mn) / (2.0f - mx - mn);
}

float ColorExtension::GetHue(Color color) {
    float r = color.r, g = color.g, b = color.b;
    if (Maths::Approximately(r, g) && Maths::Approximately(g, b))
        return 0.0f;
    float mx = std::max({r, g, b});
    float mn = std::min({r, g, b});
    float delta = mx - mn;
    float h = 0.0f;
    if (Maths::Approximately(mx, r))
        h = (g - b) / delta;
    else if (Maths::Approximately(mx, g))
        h = (b - r) / delta + 2.0f;
    else if (Maths::Approximately(mx, b))
        h = (r - g) / delta + 4.0f;
    h *= 60.0f;
    if (h < 0.0f)
        h += 360.0f;
    return h;
}

std::string ColorExtension::ToHex(Color c) {
    return Color32Extension::ToHex({ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
}

Color32 Color32Extension::RandomColor() {
    auto r = static_cast<uint8_t>(Orvo::Random::Range(0, 256));
    auto g = static_cast<uint8_t>(Orvo::Random::Range(0, 256));
    auto b = static_cast<uint8_t>(Orvo::Random::Range(0, 256));
    return {r, g, b, 255};
}

Color32 Color32Extension::Shift(Color32 c, uint8_t shift) {
    auto up = [shift](uint8_t channel) { return static_cast<uint8_t>(std::min(channel + shift, 255)); };
    return {up(c.r), up(c.g), up(c.b), c.a};
}

float Color32Extension::GetBrightness(Color32 color) {
    return ColorExtension::GetBrightness(ToFloat(color));
}

float Color32Extension::GetSaturation(Color32 color) {
    return ColorExtension::GetSaturation(ToFloat(color));
}

float Color32Extension::GetHue(Color32 color) {
    return ColorExtension::GetHue(ToFloat(color));
}

std::string Color32Extension::ToHex(Color32 c) {
    return Orvo::Format("#{0:X2}{1:X2}{2:X2}{3:X2}", c.r, c.g, c.b, c.a);
}
