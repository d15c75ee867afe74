/*
 * Converts between RGB and hue, saturation and value, with hue as a fraction of a full turn rather
 * than degrees. Alpha takes no part: it is ignored on the way in and comes back as 1.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace Orvo {

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float mx = std::fmax(c.r, std::fmax(c.g, c.b));
    float mn = std::fmin(c.r, std::fmin(c.g, c.b));
    float delta = mx - mn;
    v = mx;
    s = mx > 0.0f ? delta / mx : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hue;
    // mx is a copy of one channel, so the exact comparison is reliable. Pure blue gives 0 + 4,
    // then 4 / 6 = 0.667.
    if (mx == c.r)
        hue = (c.g - c.b) / delta;
    else if (mx == c.g)
        hue = (c.b - c.r) / delta + 2.0f;
    else
        hue = (c.r - c.g) / delta + 4.0f;
    hue /= 6.0f;
    if (hue < 0.0f)
        hue += 1.0f;
    h = hue;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    if (s <= 0.0f)
        return {v, v, v, 1.0f};
    float hh = std::fmod(h, 1.0f);
    if (hh < 0.0f)
        hh += 1.0f;
    hh *= 6.0f;
    int sector = static_cast<int>(std::floor(hh));
    float f = hh - sector;
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    Color c;
    // A tiny negative hue can round up to a full turn, making sector 6; the modulo folds it back
    // to red.
    switch (sector % 6) {
    case 0:
        c = {v, t, p};
        break;
    case 1:
        c = {q, v, p};
        break;
    case 2:
        c = {p, v, t};
        break;
    case 3:
        c = {p, q, v};
        break;
    case 4:
        c = {t, p, v};
        break;
    default:
        c = {v, p, q};
        break;
    }
    if (!hdr) {
        c.r = Maths::Clamp01(c.r);
        c.g = Maths::Clamp01(c.g);
        c.b = Maths::Clamp01(c.b);
    }
    return c;
}

} // namespace Orvo
