#pragma once

#include "engine/json/Json.h"

namespace Modules::General::Abstraction {

// Marks the records the A/B test service keeps one of per type. Their defaults are what the application
// does when no test data arrives.
struct IAbTestData {
    virtual ~IAbTestData() = default;
};

struct RemoteAvailabilityAbTestData : IAbTestData {
    // False makes the start-up gate stop the application.
    bool IsApplicationEnabled = true;
    bool IsAppsflyerInitializationEnabled = true;

    ORVO_JSON_FIELDS(RemoteAvailabilityAbTestData, IsApplicationEnabled, IsAppsflyerInitializationEnabled)
};

} // namespace Modules::General::Abstraction
