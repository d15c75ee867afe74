#pragma once

#include "engine/math/Color.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace Orvo {

struct GradientColorStop {
    Color color = Color::white();
    float time = 0.0f; // 0..1
};

struct GradientAlphaStop {
    float alpha = 1.0f;
    float time = 0.0f; // 0..1
};

enum class GradientBlend : int {
    Blend = 0, // linear between neighbouring keys
    Fixed = 1, // the first key at or after the time (the last key beyond it)
};

// A colour ramp over [0, 1]: colour and alpha are keyed apart and read together. Without keys it reads
// opaque white.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorStop> colorKeys, std::vector<GradientAlphaStop> alphaKeys,
             GradientBlend mode = GradientBlend::Blend);

    Color Evaluate(float time) const;

    // Keys are sorted by time on the way in.
    void SetKeys(std::vector<GradientColorStop> colorKeys, std::vector<GradientAlphaStop> alphaKeys);
    const std::vector<GradientColorStop>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaStop>& alphaKeys() const { return alphaKeys_; }

    GradientBlend mode = GradientBlend::Blend;

private:
    std::vector<GradientColorStop> colorKeys_;
    std::vector<GradientAlphaStop> alphaKeys_;
};

// Authored form: {"colorKeys": [{"color": [r, g, b(, a)] or {"r", "g", "b", "a"}, "time"}...],
// "alphaKeys": [{"alpha", "time"}...], "mode": "Blend" | "Fixed"}. Anything but an object, or a malformed
// member, throws nlohmann::json::exception.
void to_json(nlohmann::json& j, const Gradient& gradient);
void from_json(const nlohmann::json& j, Gradient& gradient);

} // namespace Orvo
