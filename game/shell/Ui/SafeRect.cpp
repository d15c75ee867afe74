/*
 * Sets a rectangle's anchors once, at Start, from the screen size and the safe area.
 */
#include "game/shell/Ui/SafeRect.h"

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiRect.h"

namespace Tumblix::Ui {

void SafeRect::Start() {
    Orvo::UiRect* rect = GetComponent<Orvo::UiRect>();
    const float w = static_cast<float>(Orvo::Screen::width());
    const float h = static_cast<float>(Orvo::Screen::height());
    if (!rect || w <= 0.0f || h <= 0.0f)
        return;
    const Orvo::Rect s = Orvo::Screen::safeArea();
    // On a screen 2000 high with a safe area from 100 to 1900, the lower anchor is 100 / 2000 *
    // 0.5 = 0.025 and the upper one is 1 - (1 - 0.95) * 0.5 = 0.975.
    rect->SetAnchorMin({s.xMin() / w * 0.5f, s.yMin() / h * 0.5f});
    rect->SetAnchorMax({1.0f - (1.0f - s.xMax() / w) * 0.5f, 1.0f - (1.0f - s.yMax() / h) * 0.5f});
}

void SafeRect::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<SafeRect>("SafeRect");
}

} // namespace Tumblix::Ui
