#pragma once

#include <nlohmann/json.hpp>

#include <vector>

namespace Orvo {

// One key of a curve. Tangents are slopes (value per second); an infinite tangent holds the left key's
// value up to the next key (a step).
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr CurveKey() = default;
    constexpr CurveKey(float time, float value) : time(time), value(value) {}
    constexpr CurveKey(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    friend bool operator==(const CurveKey&, const CurveKey&) = default;
};

// How a curve reads before its first key and after its last one.
enum class WrapStyle : int {
    Clamp = 0,    // the end key's value
    Loop = 1,     // repeats the keyed span
    PingPong = 2, // repeats it forwards then backwards
};

// A keyed float curve evaluated with cubic Hermite segments between keys. Keys are kept sorted by time;
// two keys never share a time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // No keys: 0. One key: its value everywhere.
    float Evaluate(float time) const;

    // Inserts a key with smooth tangents and re-smooths its neighbours, so keys added one by one give a
    // smooth curve through them. Returns the key's index, or -1 when a key already sits at that time.
    int AddKey(float time, float value);
    // Inserts the key as given. Returns its index, or -1 when a key already sits at that time.
    int AddKey(const CurveKey& key);
    // Replaces key `index`, re-sorting it by its new time. Returns its new index, or -1 for a bad index.
    int MoveKey(int index, const CurveKey& key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    // Tangents of key `index` become the slope through its neighbours (one-sided at the ends).
    void SmoothTangents(int index);
    // Every key's in-tangent becomes the slope from the previous key and its out-tangent the slope to the
    // next one (0 where there is no neighbour); slopes come from the keys as they were before the call.
    // The curve then runs straight from key to key.
    void SetLinearTangents();

    int length() const { return static_cast<int>(keys_.size()); }
    const CurveKey& operator[](int index) const { return keys_.at(static_cast<size_t>(index)); }
    const std::vector<CurveKey>& keys() const { return keys_; }
    void SetKeys(std::vector<CurveKey> keys);

    WrapStyle preWrap = WrapStyle::Clamp;
    WrapStyle postWrap = WrapStyle::Clamp;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    float EvaluateInside(float time) const;

    std::vector<CurveKey> keys_;
};

// Authored form: {"keys": [{"time", "value", "inTangent", "outTangent"}...], "preWrap", "postWrap"}
// with the wrap modes as names ("Clamp", "Loop", "PingPong"). Absent members keep their defaults; a
// malformed member (or anything but an object) throws nlohmann::json::exception for the reader to report.
void to_json(nlohmann::json& j, const CurveKey& key);
void from_json(const nlohmann::json& j, CurveKey& key);
void to_json(nlohmann::json& j, const AnimationCurve& curve);
void from_json(const nlohmann::json& j, AnimationCurve& curve);

} // namespace Orvo
