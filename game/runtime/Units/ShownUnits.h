#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Core {

// Every screen shown and not yet hidden or closed, in the order of their Show calls (a unit shown twice is
// listed twice). Lives for the whole run: scene switches do not clear it. Main thread only.
class ShownUnits {
public:
    static void Add(Orvo::Behaviour& unit);
    // The first occurrence; nothing when the unit is not listed.
    static void Remove(Orvo::Behaviour& unit);
    // Whether the unit is the head of the list: the earliest shown still listed.
    static bool IsLastShownUnit(Orvo::Behaviour& unit);

    static const std::vector<Orvo::Ref<Orvo::Behaviour>>& Units() { return units; }

private:
    // Handles, so a unit destroyed while listed reads as null but keeps its place.
    static inline std::vector<Orvo::Ref<Orvo::Behaviour>> units;
};

} // namespace Core
