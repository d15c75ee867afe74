#pragma once

#include "engine/base/Delegate.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSelectable.h"

namespace Orvo {

class TypeRegistry;

// A control that reports clicks while interactable.
class UiButton final : public UiSelectable, public IUiPointerClickHandler {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    MulticastDelegate<> onClick;

    // As a click would (when interactable).
    void Press();
    void OnPointerClick(const UiPointerEvent& e) override;
};

} // namespace Orvo
