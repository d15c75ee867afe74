#pragma once

#include "engine/math/Vector2.h"

namespace Orvo {

// Where content sits in a rectangle.
enum class UiAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along x (left to right) and along y (bottom to top).
inline Vector2 AlignmentFraction(UiAlignment a) {
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

// Inner spacing of a layout, in canvas units.
struct UiPadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

} // namespace Orvo
