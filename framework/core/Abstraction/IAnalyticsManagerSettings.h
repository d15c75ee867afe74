#pragma once

namespace Modules::General::Abstraction {

// Contract of the analytics settings record registered at launch; its members come with the module that
// implements it.
class IAnalyticsManagerSettings {
public:
    virtual ~IAnalyticsManagerSettings() = default;
};

} // namespace Modules::General::Abstraction
