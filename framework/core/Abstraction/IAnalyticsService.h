#pragma once

#include "framework/core/Abstraction/AnalyticsLoggers.h"
#include "framework/core/Abstraction/IInitializable.h"
#include "framework/core/Abstraction/InstallData.h"

#include <string>

namespace Modules::General::Abstraction {

// One analytics back end, started by the analytics processor as a provider of its group.
class IAnalyticsService : public IInitializable,
                          public IEventLogger,
                          public IConversionEventLogger,
                          public IImpressionEventLogger,
                          public IUserPropertySetter {
public:
    using IEventLogger::SendEvent;

    virtual bool IsAsyncWorkAvailable() const = 0;
    virtual void SetDeviceId(const std::string& userId) = 0;
    virtual void SetInstallData(const InstallData& data) = 0;
};

} // namespace Modules::General::Abstraction
