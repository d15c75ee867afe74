#pragma once

#include <map>
#include <string>

namespace Modules::General::Abstraction {

// Takes one analytics event with text parameters.
class IEventLogger {
public:
    virtual ~IEventLogger() = default;
    virtual void SendEvent(const std::string& eventName,
                           const std::map<std::string, std::string>& parameters) = 0;
};

} // namespace Modules::General::Abstraction
