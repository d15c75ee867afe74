#pragma once

#include "engine/base/Delegate.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSelectable.h"

namespace Orvo {

// A control that reports clicks while interactable.
class UiButton final : public UiSelectable, public IUiPointerClickHandler {
public:
    MulticastDelegate<> onClick;

    // As a click would (when interactable).
    void Press();
    void OnPointerClick(const UiPointerEvent& e) override;
};

} // namespace Orvo
