/*
 * Turns linear progress into eased progress and converts eases to and from integers and names.
 * Evaluate picks the formula in one switch: simple shapes are computed in place, while the power,
 * elastic and bounce shapes go through the helpers above it. The Names table ties the enum's
 * numbers to their spelling, so EaseName and EaseFromName depend on both keeping the same order.
 * The results depend on the arguments alone; no state is kept between calls.
 */
#include "engine/anim/Ease.h"

#include <array>
#include <cmath>

namespace Orvo {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float HalfPi = Pi / 2.0f;
constexpr float BackOvershoot = 1.70158f;
constexpr float ElasticPeriod = 0.3f;

// Four parabolas of equal steepness that meet at height 1. The second bottoms out at 0.75 where t
// = 1.5 / 2.75 and reaches 0.5 / 2.75 to either side, which adds 0.25 and brings it back to 1 at
// both edges. Changing one boundary or offset alone makes the curve jump.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f)
        return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    // A quarter-period shift: at t = 1, u is 0 and the sine is -1, so the negated product is
    // exactly the end value 1. At t = 0 the formula would leave about -0.0005, which is why the
    // ends return early.
    float s = ElasticPeriod / 4.0f;
    float u = t - 1.0f;
    return -(std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * Pi) / ElasticPeriod));
}

// The mirror image of InElastic, equal to 1 - InElastic(1 - t).
float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    float s = ElasticPeriod / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * Pi) / ElasticPeriod) + 1.0f;
}

float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float period = ElasticPeriod * 1.5f;
    float s = period / 4.0f;
    float u = t * 2.0f - 1.0f;
    // Both halves give 0.5 at u = 0, where the sine is -1, so the curve has no step in the middle.
    if (u < 0.0f)
        return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * Pi) / period);
    return 0.5f * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * (2.0f * Pi) / period) + 1.0f;
}

// Powers share one shape: In = t^n, Out = 1 - (1-t)^n, InOut = halves of both.
float InPow(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
float OutPow(float t, int n) {
    return 1.0f - std::pow(1.0f - t, static_cast<float>(n));
}
// For n = 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOutPow(float t, int n) {
    if (t < 0.5f)
        return 0.5f * std::pow(2.0f * t, static_cast<float>(n));
    return 1.0f - 0.5f * std::pow(2.0f * (1.0f - t), static_cast<float>(n));
}

// Indexed by the enum's value: an entry out of place would silently give two eases each other's
// names.
constexpr std::array<std::string_view, EaseCount> Names = {
    "Unset",     "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",
    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart",
    "InQuint",   "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",
    "OutCirc",   "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce"};

} // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::Unset:
        return Evaluate(DefaultEase, t);
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Pi * t) - 1.0f);
    case Ease::InQuad:
        return InPow(t, 2);
    case Ease::OutQuad:
        return OutPow(t, 2);
    case Ease::InOutQuad:
        return InOutPow(t, 2);
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return OutPow(t, 3);
    case Ease::InOutCubic:
        return InOutPow(t, 3);
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return OutPow(t, 4);
    case Ease::InOutQuart:
        return InOutPow(t, 4);
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return OutPow(t, 5);
    case Ease::InOutQuint:
        return InOutPow(t, 5);
    // The exponential kinds are pinned at the ends: 2^-10 would otherwise leave 0.001 at t = 0.
    case Ease::InExpo:
        return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : std::pow(2.0f, 10.0f * (t - 1.0f)));
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : (t <= 0.0f ? 0.0f : 1.0f - std::pow(2.0f, -10.0f * t));
    case Ease::InOutExpo:
        if (t <= 0.0f || t >= 1.0f)
            return t <= 0.0f ? 0.0f : 1.0f;
        if (t < 0.5f)
            return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
        return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
    case Ease::InCirc:
        // fmax keeps the root's argument from going below zero when t lands slightly above 1,
        // which would give NaN.
        return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::OutCirc: {
        float u = t - 1.0f;
        return std::sqrt(std::fmax(0.0f, 1.0f - u * u));
    }
    case Ease::InOutCirc: {
        float u = t * 2.0f;
        if (u < 1.0f)
            return -0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) - 1.0f);
        u -= 2.0f;
        return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) + 1.0f);
    }
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::InBack:
        // Negative until t is about 0.63, so the value first moves backwards; t = 0.5 gives about
        // -0.088.
        return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
    case Ease::OutBack: {
        float u = t - 1.0f;
        return u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot) + 1.0f;
    }
    case Ease::InOutBack: {
        constexpr float s = BackOvershoot * 1.525f;
        float u = t * 2.0f;
        if (u < 1.0f)
            return 0.5f * (u * u * ((s + 1.0f) * u - s));
        u -= 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f)
            return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
        return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a number outside the enum, which then eases linearly.
    return t;
}

// Accepts 0 to 31. The check comes before the cast, so no Ease is made from an unknown number.
std::optional<Ease> EaseFromInt(int value) {
    if (value < 0 || value >= EaseCount)
        return std::nullopt;
    return static_cast<Ease>(value);
}

std::string_view EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < EaseCount ? Names[i] : std::string_view("Unset");
}

// Exact, case-sensitive match. "Unset" is a known name and yields Ease::Unset, not an empty
// result.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < EaseCount; ++i)
        if (Names[i] == name)
            return static_cast<Ease>(i);
    return std::nullopt;
}

} // namespace Orvo
