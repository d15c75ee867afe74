/*
 * Keeps the list of member toggles and switches the others off when one comes on. A toggle reports
 * through NotifyToggleOn, which calls back into the setters of the others; allowSwitchOff is
 * raised during those calls because UiToggle::Set reads it to refuse switching off the last one.
 */
#include "engine/ui/UiToggleGroup.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiToggle.h"

#include <algorithm>

namespace Orvo {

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
    // Members whose Ref gives null are skipped. The result is a separate list, so callbacks that
    // register or unregister toggles do not disturb a loop over it.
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
    // Without this, the last toggle still on would refuse to go off in a group that must keep one.
    allowSwitchOff = true;
    for (UiToggle* t : toggles()) {
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = keep;
}

void UiToggleGroup::RegisterFields(TypeRegistry& registry) {
    registry.Register<UiToggleGroup>("UiToggleGroup").ORVO_FIELD(UiToggleGroup, allowSwitchOff);
}

} // namespace Orvo
