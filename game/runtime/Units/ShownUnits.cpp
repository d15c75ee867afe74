/*
 * Keeps two static lists of unit handles, one of shown units in show order and one of units that
 * step aside, and finds the head of the first with the help of the second. A process reset clears
 * both.
 */
#include "game/runtime/Units/ShownUnits.h"

#include "engine/base/ProcessState.h"
#include "game/runtime/Units/UiUnit.h"

#include <algorithm>

namespace Core {

// The local static hooks up the reset once, however often this is called.
void ShownUnits::RegisterReset() {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        units.clear();
        steppingAside.clear();
    });
}

void ShownUnits::Add(Orvo::Behaviour& unit) {
    RegisterReset();
    units.push_back(Orvo::Ref<Orvo::Behaviour>(unit));
}

void ShownUnits::Remove(Orvo::Behaviour& unit) {
    Orvo::Ref<Orvo::Behaviour> ref(unit);
    // Takes out one entry, so a unit listed twice is still listed after the first removal.
    auto it = std::find(units.begin(), units.end(), ref);
    if (it != units.end())
        units.erase(it);
}

bool ShownUnits::IsLastShownUnit(Orvo::Behaviour& unit) {
    if (units.empty())
        return false;
    const Orvo::Ref<Orvo::Behaviour> ref(unit);
    // Without a unit that steps aside this is the plain head, element 0.
    for (size_t i = 0; i < units.size(); ++i) {
        // With a HUD that steps aside and then a popup, entry 0 is covered and passed over, so the
        // popup is the head; with the HUD alone, nothing covers it.
        const Orvo::Behaviour* entry = units[i].Get();
        const bool covered = i + 1 < units.size();
        if (entry && covered && StepsAsideWhenCovered(*entry))
            continue;
        return units[i] == ref;
    }
    // The last entry is never covered, so a list with entries has already returned inside the
    // loop.
    return false;
}

void ShownUnits::SetStepsAsideWhenCovered(Orvo::Behaviour& unit, bool value) {
    RegisterReset();
    // Entries of destroyed units go, so the list does not grow with units made and destroyed.
    std::erase_if(steppingAside, [](const Orvo::Ref<Orvo::Behaviour>& r) { return !r; });
    const Orvo::Ref<Orvo::Behaviour> ref(unit);
    auto it = std::find(steppingAside.begin(), steppingAside.end(), ref);
    if (value && it == steppingAside.end())
        steppingAside.push_back(ref);
    else if (!value && it != steppingAside.end())
        steppingAside.erase(it);
}

bool ShownUnits::StepsAsideWhenCovered(const Orvo::Behaviour& unit) {
    for (const Orvo::Ref<Orvo::Behaviour>& r : steppingAside)
        if (r.Get() == &unit)
            return true;
    return false;
}

} // namespace Core
