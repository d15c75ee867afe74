#include "engine/ui/UiToggle.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGraphic.h"

#include <algorithm>

namespace Orvo {

void UiToggle::Awake() {
    UiSelectable::Awake();
    ShowState();
}

void UiToggle::OnEnable() {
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
        if (on)
            value->NotifyToggleOn(*this, true);
    }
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

void UiToggleGroup::Register(UiToggle& toggle) {
    Ref<UiToggle> ref(toggle);
    if (std::find(members.begin(), members.end(), ref) == members.end())
        members.push_back(ref);
}

void UiToggleGroup::Unregister(UiToggle& toggle) {
    Ref<UiToggle> ref(toggle);
    members.erase(std::remove(members.begin(), members.end(), ref), members.end());
}

std::vector<UiToggle*> UiToggleGroup::toggles() const {
    std::vector<UiToggle*> result;
    for (const Ref<UiToggle>& r : members)
        if (UiToggle* t = r.Get())
            result.push_back(t);
    return result;
}

std::vector<UiToggle*> UiToggleGroup::ActiveToggles() const {
    std::vector<UiToggle*> result;
    for (UiToggle* t : toggles())
        if (t->isOn())
            result.push_back(t);
    return result;
}

bool UiToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

void UiToggleGroup::NotifyToggleOn(UiToggle& toggle, bool notify) {
    for (UiToggle* t : toggles()) {
        if (t == &toggle || !t->isOn())
            continue;
        // Switched off past the keep-one rule: another one is on now.
        bool keep = allowSwitchOff;
        allowSwitchOff = true;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
        allowSwitchOff = keep;
    }
}

void UiToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (UiToggle* t : toggles()) {
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = keep;
}

} // namespace Orvo
