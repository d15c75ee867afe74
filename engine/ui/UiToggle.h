#pragma once

#include "engine/base/Delegate.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSelectable.h"

#include <vector>

namespace Orvo {

class TypeRegistry;
class UiToggleGroup;

// An on/off control; a click flips it. `graphic` (the check mark) is shown while on. In a group, turning
// one on turns the others off.
class UiToggle final : public UiSelectable, public IUiPointerClickHandler {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    MulticastDelegate<bool> onValueChanged;
    Ref<UiGraphic> graphic;

    bool isOn() const { return on; }
    // Raises onValueChanged only when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    UiToggleGroup* group() const; // out of line: UiToggleGroup is only declared here
    void SetGroup(UiToggleGroup* value);

    void OnPointerClick(const UiPointerEvent& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool value, bool notify);
    void ShowState();
    bool on = true;
    Ref<UiToggleGroup> inGroup;
};

} // namespace Orvo
