#pragma once

#include "framework/analytics/AnalyticsBackEnd.h"
#include "framework/analytics/AnalyticsManagerSettings.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Modules::Analytics {

// Plugs the back ends of the back-end list (Firebase, then attribution) into the analytics road: what each
// registers, and the settings record that makes the processor start them all.
class AnalyticsBackEnds {
public:
    // Every back end, in the order the processor starts them.
    static const std::vector<const AnalyticsBackEnd*>& All();

    // What every back end registers (the Firebase facade's modules, the ad-revenue A/B record, the back-end
    // types by name); call before the A/B settings are made, so they hold its record. Again is harmless.
    static void Register();

    // One service per back end, in list order; each takes its settings record from `records` (its own
    // settings type, e.g. `std::shared_ptr<NxAdjustSettings>`) or, where none or a null one is given, its
    // settings asset.
    template <class... Records>
    static std::shared_ptr<AnalyticsManagerSettings> CreateSettings(std::shared_ptr<Records>... records) {
        return CreateSettings(Collect(std::move(records)...));
    }
    static std::shared_ptr<AnalyticsManagerSettings> CreateSettings(const BackEndSettings& settings);

    // Register() and a settings record of CreateSettings() in the service container, as the composition
    // root does before the start-up queue runs. Returns the record.
    template <class... Records>
    static std::shared_ptr<AnalyticsManagerSettings> RegisterSettings(std::shared_ptr<Records>... records) {
        return RegisterSettings(Collect(std::move(records)...));
    }
    static std::shared_ptr<AnalyticsManagerSettings> RegisterSettings(const BackEndSettings& settings);

private:
    template <class... Records>
    static BackEndSettings Collect(std::shared_ptr<Records>... records) {
        BackEndSettings settings;
        (settings.Set(std::shared_ptr<const std::remove_const_t<Records>>(std::move(records))), ...);
        return settings;
    }
};

} // namespace Modules::Analytics
