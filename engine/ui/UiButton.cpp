/*
 * A pointer click and a direct Press() pass the same check, so onClick fires only while the button
 * is active, enabled and interactable.
 */
#include "engine/ui/UiButton.h"

#include "engine/ui/UiFieldCodecs.h"

namespace Orvo {

void UiButton::Press() {
    if (isActiveAndEnabled() && IsInteractable())
        onClick.Invoke();
}

void UiButton::OnPointerClick(const UiPointerEvent&) {
    Press();
}

void UiButton::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<UiButton>("UiButton");
    UiFields::SelectableFields(b);
}

} // namespace Orvo
