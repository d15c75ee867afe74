#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Orvo {

class TypeRegistry;
class UiToggle;

// At most one toggle of the group is on; with allowSwitchOff false, clicking the one that is on keeps it on.
class UiToggleGroup final : public Behaviour {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<UiToggle*> ActiveToggles() const;
    std::vector<UiToggle*> toggles() const;
    void SetAllTogglesOff(bool notify = true);

    // Called by the toggles.
    void Register(UiToggle& toggle);
    void Unregister(UiToggle& toggle);
    void NotifyToggleOn(UiToggle& toggle, bool notify);

private:
    std::vector<Ref<UiToggle>> members;
};

} // namespace Orvo
