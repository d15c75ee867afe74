#pragma once

#include "framework/core/Abstraction/IAnalyticsManagerSettings.h"

#include <memory>
#include <utility>
#include <vector>

namespace Modules::Analytics {

// The analytics back ends to start, in start order; filled by the composition root.
class AnalyticsManagerSettings : public General::Abstraction::IAnalyticsManagerSettings {
public:
    using ServiceList = std::vector<std::shared_ptr<General::Abstraction::IAnalyticsService>>;

    AnalyticsManagerSettings() = default;
    explicit AnalyticsManagerSettings(ServiceList services) : services(std::move(services)) {}

    const ServiceList& Services() const override { return services; }
    void SetServices(ServiceList value) { services = std::move(value); }

private:
    ServiceList services;
};

} // namespace Modules::Analytics
