#pragma once

#include "framework/core/Abstraction/AbTestData.h"

#include <map>
#include <string>
#include <vector>

namespace Modules::General::Abstraction {

// Which analytics events one analytics module drops for a sampled share of users.
struct SamplingAbTestData : IAbTestData {
    // Chance, in percent, that sampling is switched on for the module on a device; 0 never.
    int SamplingDropPercent = 95;
    // Not sent to the module while sampling is on.
    std::vector<std::string> SamplingDropEvents = DefaultDropEvents();

    static std::vector<std::string> DefaultDropEvents();

    ORVO_JSON_FIELDS(SamplingAbTestData, SamplingDropPercent, SamplingDropEvents)
};

// Sampling per analytics module, keyed by the module's implementor class name.
struct ModulesSamplingAbTestData : IAbTestData {
    // Lets the sampling service redraw, once, a module whose sampling was drawn as off and whose stored
    // choice is not yet marked as migrated.
    bool IsSamplingMigrationAllowed = false;
    std::map<std::string, SamplingAbTestData> SamplingTestDataPerModule = DefaultPerModule();

    static std::map<std::string, SamplingAbTestData> DefaultPerModule();

    ORVO_JSON_FIELDS(ModulesSamplingAbTestData, IsSamplingMigrationAllowed, SamplingTestDataPerModule)
};

} // namespace Modules::General::Abstraction
