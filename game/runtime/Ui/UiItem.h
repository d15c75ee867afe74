#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/runtime/Ui/PropertyAction.h"

#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Core {

// One look of a state-driven item: the state it stands for and the actions that produce it, in order.
template <class T>
struct StateInfo {
    T state{};
    std::vector<Orvo::Ref<PropertyAction>> actions;
};

// A UI element with a few discrete looks, each an authored list of property actions.
template <class TStateInfo, class TStateType>
class UiItem : public Orvo::Behaviour {
public:
    std::vector<TStateInfo> states;

    // Runs the actions of the first entry for the state. No current state is kept: the same state again runs
    // its actions again. A state with no entry, and an action reference that is not set, change nothing.
    void SetState(const TStateType& newState) {
        for (const TStateInfo& info : states) {
            if (!(info.state == newState))
                continue;
            for (const Orvo::Ref<PropertyAction>& action : info.actions)
                if (PropertyAction* a = action.Get())
                    a->Execute();
            return;
        }
    }
};

enum class ActivityState { Activated = 0, Deactivated = 1 };

struct ActivityStateInfo : StateInfo<ActivityState> {};

// The on/off item of toggles: Activated shows on, Deactivated off.
class UiToggleItem final : public UiItem<ActivityStateInfo, ActivityState> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);
};

} // namespace Core
