/*
 * Waits one frame after start, then compares the width of the content with that of the rect on its
 * own object. The check runs once, so content that turns narrower later keeps its fitter and
 * width.
 */
#include "game/runtime/Ui/ScrollCenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiRect.h"

namespace Core {

void ScrollCenter::Start() {
    StartRoutine(Center());
}

Orvo::Routine ScrollCenter::Center() {
    co_await Orvo::NextFrame{};
    Orvo::UiSizeFitter* fitter = content.Get();
    Orvo::UiRect* own = GetComponent<Orvo::UiRect>();
    Orvo::UiRect* contentRect = fitter ? fitter->GetComponent<Orvo::UiRect>() : nullptr;
    if (!own || !contentRect)
        co_return;
    if (contentRect->rect().width < own->rect().width) {
        // Off before the resize, so the fitter cannot set the width again over the zero delta.
        fitter->SetEnabled(false);
        contentRect->SetSizeDelta({0.0f, contentRect->sizeDelta().y});
    }
}

void ScrollCenter::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ScrollCenter>("ScrollCenter").ORVO_FIELD(ScrollCenter, content);
}

} // namespace Core
