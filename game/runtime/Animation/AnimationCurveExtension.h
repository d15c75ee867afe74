#pragma once

#include "engine/curves/AnimationCurve.h"

namespace Utils {

class AnimationCurveExtension {
public:
    // Every key's tangents become the slopes to its neighbours (0 at the ends), taken from the keys as they
    // were, so the curve runs straight from key to key. Times, values and wrap modes stay.
    static void RemoveSmoothing(Orvo::AnimationCurve& curve);
};

} // namespace Utils
