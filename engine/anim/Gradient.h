#pragma once

#include "engine/math/Color.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace Orvo {

struct GradientColorKey {
    Color color = Color::white();
    float time = 0.0f; // 0..1
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f; // 0..1
};

enum class GradientMode : int {
    Blend = 0, // linear between neighbouring keys
    Fixed = 1, // the first key at or after the time (the last key beyond it)
};

// A colour ramp over [0, 1]: colour and alpha are keyed apart and read together. Without keys it reads
// opaque white.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    Color Evaluate(float time) const;

    // Keys are sorted by time on the way in.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    GradientMode mode = GradientMode::Blend;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

// Authored form: {"colorKeys": [{"color": [r, g, b(, a)] or {"r", "g", "b", "a"}, "time"}...],
// "alphaKeys": [{"alpha", "time"}...], "mode": "Blend" | "Fixed"}. Anything but an object, or a malformed
// member, throws nlohmann::json::exception.
void to_json(nlohmann::json& j, const Gradient& gradient);
void from_json(const nlohmann::json& j, Gradient& gradient);

} // namespace Orvo
