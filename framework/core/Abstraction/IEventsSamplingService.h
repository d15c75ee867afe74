#pragma once

#include <string>
#include <vector>

namespace Modules::General::Abstraction {

// Analytics event sampling: for each analytics module (its back end's full class name), whether listed
// events are dropped on this device, and which.
class IEventsSamplingService {
public:
    virtual ~IEventsSamplingService() = default;
    virtual bool IsBlockingEventsEnabledForModule(const std::string& moduleName) = 0;
    virtual std::vector<std::string> FindBlockedEventsListForModule(const std::string& moduleName) = 0;
};

} // namespace Modules::General::Abstraction
