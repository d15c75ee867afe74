#pragma once

#include "engine/json/Json.h"

namespace Orvo {

// The world's stepping, as read from the settings asset "PhysicsSettings" (missing fields keep these
// defaults). See docs/physics.md for why four substeps of twenty passes.
struct PhysicsSettings {
    int substeps = 4;
    int solverIterations = 20;

    ORVO_JSON_FIELDS(PhysicsSettings, substeps, solverIterations)
};

} // namespace Orvo
