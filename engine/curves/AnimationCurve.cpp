#include "engine/curves/AnimationCurve.h"

#include "engine/math/Maths.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Orvo {

namespace {

float Slope(const CurveKey& a, const CurveKey& b) {
    return (b.value - a.value) / (b.time - a.time);
}

bool SameTime(float a, float b) {
    return a == b;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd)
        return AnimationCurve({CurveKey(timeStart, valueStart)});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {CurveKey(timeStart, valueStart, 0.0f, slope), CurveKey(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd)
        return AnimationCurve({CurveKey(timeStart, valueStart)});
    return AnimationCurve({CurveKey(timeStart, valueStart), CurveKey(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

void AnimationCurve::SetKeys(std::vector<CurveKey> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    // Of keys at one time the first given stays; a zero-length segment has no slope.
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const CurveKey& a, const CurveKey& b) { return SameTime(a.time, b.time); }),
               keys.end());
    keys_ = std::move(keys);
}

int AnimationCurve::AddKey(const CurveKey& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const CurveKey& k, float t) { return k.time < t; });
    if (at != keys_.end() && SameTime(at->time, key.time))
        return -1;
    auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(CurveKey(time, value));
    if (index < 0)
        return -1;
    for (int i = index - 1; i <= index + 1; ++i)
        if (i >= 0 && i < length())
            SmoothTangents(i);
    return index;
}

int AnimationCurve::MoveKey(int index, const CurveKey& key) {
    if (index < 0 || index >= length())
        return -1;
    CurveKey old = keys_[static_cast<size_t>(index)];
    keys_.erase(keys_.begin() + index);
    int moved = AddKey(key);
    if (moved < 0)
        AddKey(old);
    return moved;
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length())
        keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index) {
    if (index < 0 || index >= length())
        return;
    auto i = static_cast<size_t>(index);
    float slope = 0.0f;
    if (keys_.size() >= 2) {
        if (i == 0)
            slope = Slope(keys_[0], keys_[1]);
        else if (i + 1 == keys_.size())
            slope = Slope(keys_[i - 1], keys_[i]);
        else
            slope = Slope(keys_[i - 1], keys_[i + 1]);
    }
    keys_[i].inTangent = slope;
    keys_[i].outTangent = slope;
}

void AnimationCurve::SetLinearTangents() {
    const std::vector<CurveKey> before = keys_;
    for (size_t i = 0; i < keys_.size(); ++i) {
        keys_[i].inTangent = i > 0 ? Slope(before[i - 1], before[i]) : 0.0f;
        keys_[i].outTangent = i + 1 < before.size() ? Slope(before[i], before[i + 1]) : 0.0f;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty())
        return 0.0f;
    if (keys_.size() == 1)
        return keys_.front().value;
    const CurveKey& first = keys_.front();
    const CurveKey& last = keys_.back();
    float span = last.time - first.time;
    auto wrap = [&](WrapStyle mode, const CurveKey& end) -> float {
        switch (mode) {
        case WrapStyle::Loop:
            return EvaluateInside(first.time + Maths::Repeat(time - first.time, span));
        case WrapStyle::PingPong:
            return EvaluateInside(first.time + Maths::PingPong(time - first.time, span));
        case WrapStyle::Clamp:
            break;
        }
        return end.value;
    };
    if (time < first.time)
        return wrap(preWrap, first);
    if (time > last.time)
        return wrap(postWrap, last);
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    if (next == keys_.begin())
        return keys_.front().value;
    if (next == keys_.end())
        return keys_.back().value;
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent))
        return a.value;
    float dt = b.time - a.time;
    float u = (time - a.time) / dt;
    float u2 = u * u;
    float u3 = u2 * u;
    float m0 = a.outTangent * dt;
    float m1 = b.inTangent * dt;
    return (2.0f * u3 - 3.0f * u2 + 1.0f) * a.value + (u3 - 2.0f * u2 + u) * m0 +
           (-2.0f * u3 + 3.0f * u2) * b.value + (u3 - u2) * m1;
}

namespace {

const char* WrapName(WrapStyle mode) {
    switch (mode) {
    case WrapStyle::Loop:
        return "Loop";
    case WrapStyle::PingPong:
        return "PingPong";
    case WrapStyle::Clamp:
        break;
    }
    return "Clamp";
}

WrapStyle WrapFromJson(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v >= 0 && v <= 2)
            return static_cast<WrapStyle>(v);
    } else {
        std::string name = j.get<std::string>();
        if (name == "Clamp")
            return WrapStyle::Clamp;
        if (name == "Loop")
            return WrapStyle::Loop;
        if (name == "PingPong")
            return WrapStyle::PingPong;
    }
    throw nlohmann::json::other_error::create(501, "unknown wrap mode " + j.dump(), &j);
}

} // namespace

void to_json(nlohmann::json& j, const CurveKey& key) {
    j = {{"time", key.time},
         {"value", key.value},
         {"inTangent", key.inTangent},
         {"outTangent", key.outTangent}};
}

void from_json(const nlohmann::json& j, CurveKey& key) {
    key.time = j.value("time", key.time);
    key.value = j.value("value", key.value);
    key.inTangent = j.value("inTangent", key.inTangent);
    key.outTangent = j.value("outTangent", key.outTangent);
}

void to_json(nlohmann::json& j, const AnimationCurve& curve) {
    j = {
        {"keys", curve.keys()}, {"preWrap", WrapName(curve.preWrap)}, {"postWrap", WrapName(curve.postWrap)}};
}

void from_json(const nlohmann::json& j, AnimationCurve& curve) {
    if (!j.is_object())
        throw nlohmann::json::type_error::create(
            302, std::string("a curve must be an object, not ") + j.type_name(), &j);
    if (j.contains("keys"))
        curve.SetKeys(j.at("keys").get<std::vector<CurveKey>>());
    if (j.contains("preWrap"))
        curve.preWrap = WrapFromJson(j.at("preWrap"));
    if (j.contains("postWrap"))
        curve.postWrap = WrapFromJson(j.at("postWrap"));
}

} // namespace Orvo
