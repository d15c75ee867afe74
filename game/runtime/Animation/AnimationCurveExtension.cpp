/*
 * Straightens a curve by rewriting its keys' tangents as slopes; keys (0, 0) and (2, 1) get the
 * slope 0.5 between them.
 */
#include "game/runtime/Animation/AnimationCurveExtension.h"

#include <vector>

namespace Utils {

void AnimationCurveExtension::RemoveSmoothing(Orvo::AnimationCurve& curve) {
    std::vector<Orvo::CurveKey> keys = curve.keys();
    const std::vector<Orvo::CurveKey>& before = curve.keys();
    // Zero for an empty curve, since size() - 1 would wrap around.
    size_t last = keys.size() ? keys.size() - 1 : 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        keys[i].inTangent =
            i > 0 ? (before[i].value - before[i - 1].value) / (before[i].time - before[i - 1].time) : 0.0f;
        keys[i].outTangent =
            i < last ? (before[i + 1].value - before[i].value) / (before[i + 1].time - before[i].time) : 0.0f;
    }
    curve.SetKeys(std::move(keys));
}

} // namespace Utils
