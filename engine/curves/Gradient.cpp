#include "engine/curves/Gradient.h"

#include "engine/json/MathJson.h"

#include <algorithm>
#include <string>

namespace Orvo {

namespace {

// Reads keyed values of one channel group; `get` maps a key to the value type.
template <typename Key, typename Value, typename Get, typename Lerp>
Value Sample(const std::vector<Key>& keys, float t, GradientBlend mode, Value none, Get get, Lerp lerp) {
    if (keys.empty())
        return none;
    if (t <= keys.front().time)
        return get(keys.front());
    if (t >= keys.back().time)
        return get(keys.back());
    auto next =
        std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float v) { return k.time < v; });
    if (mode == GradientBlend::Fixed || next->time == t)
        return get(*next);
    const Key& a = *(next - 1);
    float f = (t - a.time) / (next->time - a.time);
    return lerp(get(a), get(*next), f);
}

} // namespace

Gradient::Gradient(std::vector<GradientColorStop> colorKeys, std::vector<GradientAlphaStop> alphaKeys,
                   GradientBlend mode)
    : mode(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorStop> colorKeys, std::vector<GradientAlphaStop> alphaKeys) {
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color rgb = Sample(
        colorKeys_, time, mode, Color::white(), [](const GradientColorStop& k) { return k.color; },
        [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
    float alpha = Sample(
        alphaKeys_, time, mode, 1.0f, [](const GradientAlphaStop& k) { return k.alpha; },
        [](float a, float b, float f) { return a + (b - a) * f; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

void to_json(nlohmann::json& j, const Gradient& gradient) {
    nlohmann::json colors = nlohmann::json::array();
    for (const auto& k : gradient.colorKeys())
        colors.push_back({{"color", {k.color.r, k.color.g, k.color.b, k.color.a}}, {"time", k.time}});
    nlohmann::json alphas = nlohmann::json::array();
    for (const auto& k : gradient.alphaKeys())
        alphas.push_back({{"alpha", k.alpha}, {"time", k.time}});
    j = {{"colorKeys", colors},
         {"alphaKeys", alphas},
         {"mode", gradient.mode == GradientBlend::Fixed ? "Fixed" : "Blend"}};
}

void from_json(const nlohmann::json& j, Gradient& gradient) {
    if (!j.is_object())
        throw nlohmann::json::type_error::create(
            302, std::string("a gradient must be an object, not ") + j.type_name(), &j);
    std::vector<GradientColorStop> colors = gradient.colorKeys();
    std::vector<GradientAlphaStop> alphas = gradient.alphaKeys();
    if (j.contains("colorKeys")) {
        colors.clear();
        for (const auto& k : j.at("colorKeys")) {
            GradientColorStop key;
            if (k.contains("color")) {
                const auto& c = k.at("color");
                if (c.is_object())
                    c.get_to(key.color);
                else
                    key.color = Color(c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(),
                                      c.size() > 3 ? c.at(3).get<float>() : 1.0f);
            }
            key.time = k.value("time", 0.0f);
            colors.push_back(key);
        }
    }
    if (j.contains("alphaKeys")) {
        alphas.clear();
        for (const auto& k : j.at("alphaKeys"))
            alphas.push_back({k.value("alpha", 1.0f), k.value("time", 0.0f)});
    }
    if (j.contains("mode")) {
        std::string mode = j.at("mode").get<std::string>();
        if (mode == "Fixed")
            gradient.mode = GradientBlend::Fixed;
        else if (mode == "Blend")
            gradient.mode = GradientBlend::Blend;
        else
            throw nlohmann::json::other_error::create(501, "unknown gradient mode " + mode, &j);
    }
    gradient.SetKeys(std::move(colors), std::move(alphas));
}

} // namespace Orvo
