#include "engine/ui/UiButton.h"

namespace Orvo {

void UiButton::Press() {
    if (isActiveAndEnabled() && IsInteractable())
        onClick.Invoke();
}

void UiButton::OnPointerClick(const UiPointerEvent&) {
    Press();
}

} // namespace Orvo
