/*
 * Holds the screen size and an optional safe area in file-level variables that the static methods
 * read and write.
 */
#include "engine/render/Screen.h"

#include <optional>

namespace Orvo {

namespace {
int screenWidth = 1280;
int screenHeight = 720;
std::optional<Rect> safeAreaOverride;
} // namespace

int Screen::width() {
    return screenWidth;
}
int Screen::height() {
    return screenHeight;
}

Rect Screen::safeArea() {
    if (safeAreaOverride)
        return *safeAreaOverride;
    return {0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
}

void Screen::SetSize(int width, int height) {
    // Zero or less becomes 1, so code that divides by the width or height never meets zero.
    screenWidth = width > 0 ? width : 1;
    screenHeight = height > 0 ? height : 1;
}

void Screen::SetSafeArea(Rect area) {
    safeAreaOverride = area;
}
void Screen::ResetSafeArea() {
    safeAreaOverride.reset();
}

} // namespace Orvo
