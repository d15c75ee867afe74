#pragma once

#include <string>
#include <vector>

namespace Modules::General::Abstraction {

// Which analytics events a back end ("module", by its implementor's full class name) must not get here.
class IEventsSamplingService {
public:
    virtual ~IEventsSamplingService() = default;
    virtual bool IsBlockingEventsEnabledForModule(const std::string& moduleName) = 0;
    virtual std::vector<std::string> FindBlockedEventsListForModule(const std::string& moduleName) = 0;
};

} // namespace Modules::General::Abstraction
