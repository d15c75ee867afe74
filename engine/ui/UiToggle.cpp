/*
 * Holds an on/off state, shows it through the check graphic and keeps it in agreement with an
 * optional group. Clicks and both setters end in Set, which may refuse the change, then updates
 * the graphic, the group and the listeners in that order.
 */
#include "engine/ui/UiToggle.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiToggleGroup.h"

#include <algorithm>

namespace Orvo {

void UiToggle::Awake() {
    UiSelectable::Awake();
    ShowState();
}

void UiToggle::OnEnable() {
    // Runs at each enable; Register ignores a toggle it already has. Disabling does not leave the
    // group, only OnDestroy or SetGroup does.
    if (UiToggleGroup* g = inGroup.Get())
        g->Register(*this);
    ShowState();
}

void UiToggle::OnDestroy() {
    if (UiToggleGroup* g = inGroup.Get())
        g->Unregister(*this);
}

void UiToggle::SetGroup(UiToggleGroup* value) {
    if (UiToggleGroup* old = inGroup.Get())
        old->Unregister(*this);
    inGroup = value;
    if (value) {
        value->Register(*this);
        // Joining while on switches the group's other toggles off, with their events.
        if (on)
            value->NotifyToggleOn(*this, true);
    }
}

UiToggleGroup* UiToggle::group() const {
    return inGroup.Get();
}

void UiToggle::SetIsOn(bool value) {
    Set(value, true);
}

void UiToggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void UiToggle::Set(bool value, bool notify) {
    UiToggleGroup* g = inGroup.Get();
    // The last toggle on in a group that must keep one stays on.
    if (!value && on && g && !g->allowSwitchOff) {
        auto active = g->ActiveToggles();
        if (active.size() == 1 && active[0] == this)
            return;
    }
    if (value == on)
        return;
    // The state changes before the group is told, so this toggle already reads as on while the
    // others go off. Their events come before this one's.
    on = value;
    ShowState();
    if (on && g)
        g->NotifyToggleOn(*this, notify);
    if (notify)
        onValueChanged.Invoke(on);
}

void UiToggle::ShowState() {
    if (UiGraphic* g = graphic.Get())
        g->SetEnabled(on);
}

void UiToggle::OnPointerClick(const UiPointerEvent&) {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!on);
}

void UiToggle::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<UiToggle>("UiToggle");
    UiFields::SelectableFields(b);
    b.ORVO_FIELD(UiToggle, graphic)
        .Property<bool>(
            "isOn", [](const UiToggle& t) { return t.isOn(); },
            [](UiToggle& t, bool v) { t.SetIsOnWithoutNotify(v); })
        .Property<Ref<UiToggleGroup>>(
            "group", [](const UiToggle& t) { return Ref<UiToggleGroup>(t.group()); },
            [](UiToggle& t, Ref<UiToggleGroup> g) { t.SetGroup(g.Get()); });
}

} // namespace Orvo
