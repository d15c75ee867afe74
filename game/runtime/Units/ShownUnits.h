#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Core {

// Every screen shown and not yet hidden or closed, in the order of their Show calls (a unit shown twice is
// listed twice). Lives for the whole run: scene switches do not clear it. Main thread only.
//
// The back key answers the head: the earliest shown still listed. One kind of unit steps aside from that
// rule: a unit that lies under the popups of its scene for as long as the scene runs (the level's HUD and
// its tutorial overlay). While any unit shown after it is listed, such a unit is passed over, so the popup
// that covers it answers the back key; once the popups are gone it is the head again.
class ShownUnits {
public:
    static void Add(Orvo::Behaviour& unit);
    // The first occurrence; nothing when the unit is not listed.
    static void Remove(Orvo::Behaviour& unit);
    // Whether the unit is the head of the list: the earliest shown still listed, passing over the units
    // that step aside while something shown after them is listed.
    static bool IsLastShownUnit(Orvo::Behaviour& unit);

    // Marks (or unmarks) a unit that steps aside for the units shown over it. Kept while the unit lives,
    // whether it is listed or not.
    static void SetStepsAsideWhenCovered(Orvo::Behaviour& unit, bool value);
    static bool StepsAsideWhenCovered(const Orvo::Behaviour& unit);

    static const std::vector<Orvo::Ref<Orvo::Behaviour>>& Units() { return units; }

private:
    static void RegisterReset();

    // Handles, so a unit destroyed while listed reads as null but keeps its place.
    static inline std::vector<Orvo::Ref<Orvo::Behaviour>> units;
    static inline std::vector<Orvo::Ref<Orvo::Behaviour>> steppingAside;
};

} // namespace Core
