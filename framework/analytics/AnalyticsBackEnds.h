#pragma once

#include "framework/analytics/AnalyticsManagerSettings.h"

#include <memory>

namespace Modules::Adjust {
struct NxAdjustSettings;
}
namespace Modules::Firebase {
struct NxFirebaseSettings;
}

namespace Modules::Analytics {

// Plugs the Firebase and attribution back ends into the analytics road: the Firebase facade's modules of
// this build, the ad-revenue A/B record, and the settings record that makes the processor start both.
class AnalyticsBackEnds {
public:
    // Puts the Firebase analytics, crash-reporting, installations and dummy modules into the facade's
    // registry, and makes the ad-revenue record known to the A/B test service (call before its settings
    // are made, so they hold one). Again is harmless.
    static void Register();

    // The Firebase back end on `firebaseSettings`, then the attribution back end on `adjustSettings`; a
    // null settings pointer takes the settings asset.
    static std::shared_ptr<AnalyticsManagerSettings>
    CreateSettings(std::shared_ptr<const Firebase::NxFirebaseSettings> firebaseSettings = nullptr,
                   std::shared_ptr<const Adjust::NxAdjustSettings> adjustSettings = nullptr);

    // Register() and a settings record of CreateSettings() in the service container, as the composition
    // root does before the start-up queue runs. Returns the record.
    static std::shared_ptr<AnalyticsManagerSettings>
    RegisterSettings(std::shared_ptr<const Firebase::NxFirebaseSettings> firebaseSettings = nullptr,
                     std::shared_ptr<const Adjust::NxAdjustSettings> adjustSettings = nullptr);
};

} // namespace Modules::Analytics
