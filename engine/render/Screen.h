#pragma once

#include "engine/math/Rect.h"

namespace Orvo {

// Size of the frame buffer in pixels and the part of it that is safe to put controls in. The window sets the
// size each frame; headless runs keep the 1280x720 the window would open with.
class Screen {
public:
    static int width();
    static int height();
    static float aspect() { return height() > 0 ? static_cast<float>(width()) / height() : 1.0f; }
    // Pixels, origin bottom-left. The whole screen unless a platform inset was set.
    static Rect safeArea();

    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
    // Back to following the whole screen.
    static void ResetSafeArea();
};

} // namespace Orvo
