#pragma once

#include "engine/json/Json.h"
#include "framework/core/Reflection/Type.h"
#include "framework/core/Singletons/AssetSingleton.h"

#include <string>
#include <vector>

namespace Modules::General {

// Marks (for the reader) a field whose A/B test data class must be listed in RequiredAbDataStorage.
struct RequiredAbData {};

// The A/B test data classes the A/B test service must know, by full type name, in insertion order and
// without duplicates. Authored content ("RequiredAbDataStorage" at the content root).
struct RequiredAbDataStorage : AssetSingleton<RequiredAbDataStorage> {
    std::vector<std::string> requiredAbDataClasses;

    void AddTestData(Reflection::Type t);
    void RemoveTestData(Reflection::Type t);
    // The types of the names, in list order; a name that no longer names a known type is left out (and
    // reported).
    std::vector<Reflection::Type> GetAllTestDataTypes() const;

    ORVO_JSON_FIELDS(RequiredAbDataStorage, requiredAbDataClasses)
};

} // namespace Modules::General
