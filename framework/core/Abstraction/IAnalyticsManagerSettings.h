#pragma once

#include "framework/core/Abstraction/IAnalyticsService.h"

#include <memory>
#include <vector>

namespace Modules::General::Abstraction {

// The analytics back ends to start, in start order.
class IAnalyticsManagerSettings {
public:
    virtual ~IAnalyticsManagerSettings() = default;
    virtual const std::vector<std::shared_ptr<IAnalyticsService>>& Services() const = 0;
};

} // namespace Modules::General::Abstraction
