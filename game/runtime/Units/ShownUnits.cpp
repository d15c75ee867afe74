#include "game/runtime/Units/ShownUnits.h"

#include "engine/base/ProcessState.h"
#include "framework/core/Extensions/ListExtensions.h"
#include "game/runtime/Units/UiUnit.h"

#include <algorithm>

namespace Core {

void ShownUnits::Add(Orvo::Behaviour& unit) {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] { units.clear(); });
    units.push_back(Orvo::Ref<Orvo::Behaviour>(unit));
}

void ShownUnits::Remove(Orvo::Behaviour& unit) {
    Orvo::Ref<Orvo::Behaviour> ref(unit);
    auto it = std::find(units.begin(), units.end(), ref);
    if (it != units.end())
        units.erase(it);
}

bool ShownUnits::IsLastShownUnit(Orvo::Behaviour& unit) {
    if (units.empty())
        return false;
    return ListExtensions::Peek(units) == Orvo::Ref<Orvo::Behaviour>(unit);
}

} // namespace Core
