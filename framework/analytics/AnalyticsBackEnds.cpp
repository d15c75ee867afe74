/*
 * Walks the back-end list to register the back ends and build their services, then wraps those
 * services in the settings record that goes into the service container.
 */
#include "framework/analytics/AnalyticsBackEnds.h"

#include "framework/core/ServiceLocator/Services.h"

namespace Modules::Analytics {

void AnalyticsBackEnds::Register() {
    for (const AnalyticsBackEnd* backEnd : All())
        backEnd->Register();
}

std::shared_ptr<AnalyticsManagerSettings> AnalyticsBackEnds::CreateSettings(const BackEndSettings& settings) {
    AnalyticsManagerSettings::ServiceList services;
    // The same settings go to each Create, which picks out its own record type; push_back
    // preserves the list order.
    for (const AnalyticsBackEnd* backEnd : All())
        services.push_back(backEnd->Create(settings));
    return std::make_shared<AnalyticsManagerSettings>(std::move(services));
}

std::shared_ptr<AnalyticsManagerSettings>
AnalyticsBackEnds::RegisterSettings(const BackEndSettings& settings) {
    Register();
    auto record = CreateSettings(settings);
    General::Services::CreateServiceSingleton<General::Abstraction::IAnalyticsManagerSettings,
                                              AnalyticsManagerSettings>(record);
    return record;
}

} // namespace Modules::Analytics
