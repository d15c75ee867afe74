#pragma once

#include "framework/core/Abstraction/IEventLogger.h"

namespace Modules::General::Abstraction {

// Contract of the analytics manager; its further members come with the module that implements it.
class IAnalyticsManager : public virtual IEventLogger {
public:
    ~IAnalyticsManager() override = default;
};

} // namespace Modules::General::Abstraction
