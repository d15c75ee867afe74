#pragma once

namespace Modules::General::Abstraction {

// Contract of the analytics manager; its members come with the module that implements it.
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
};

} // namespace Modules::General::Abstraction
