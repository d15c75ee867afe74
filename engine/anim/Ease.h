#pragma once

#include <optional>
#include <string_view>

namespace Orvo {

// The standard easing set. The numbers are part of authored content (screen and effect settings store
// them as integers), so they never change; new kinds go at the end.
enum class Ease : int {
    Unset = 0, // the tween's default (OutQuad)
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;
inline constexpr int EaseCount = 32;

// Eased progress for linear progress t in [0, 1]. Every kind maps 0 to 0 and 1 to 1; Elastic and Back
// overshoot in between. Unset eases as DefaultEase.
float Evaluate(Ease ease, float t);

// An authored integer read as an ease; unknown numbers give nothing (the caller decides the default).
std::optional<Ease> EaseFromInt(int value);
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace Orvo
