#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Modules::General::Abstraction {

// Parameters of a named event, in the order they were added (text to text).
using EventParameters = std::vector<std::pair<std::string, std::string>>;

// Takes one analytics event with text parameters.
class IEventLogger {
public:
    virtual ~IEventLogger() = default;
    virtual void SendEvent(const std::string& eventName, const EventParameters& parameters) = 0;
};

} // namespace Modules::General::Abstraction
