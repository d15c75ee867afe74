#pragma once

namespace Modules::General::Abstraction {

// Contract of the analytics processor; its members come with the module that implements it.
class IAnalyticsProcessor {
public:
    virtual ~IAnalyticsProcessor() = default;
};

} // namespace Modules::General::Abstraction
