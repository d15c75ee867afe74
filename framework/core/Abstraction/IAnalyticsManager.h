#pragma once

#include "framework/core/Abstraction/AnalyticsLoggers.h"

namespace Modules::General::Abstraction {

// The front door of analytics: every record of every kind, to all back ends or to chosen ones.
class IAnalyticsManager : public IEventLogger,
                          public ITypedEventLogger,
                          public IMultipleTypedEventLogger,
                          public IConversionEventLogger,
                          public ITypedConversionEventLogger,
                          public IImpressionEventLogger,
                          public ITypedImpressionEventLogger,
                          public IUserPropertySetter,
                          public ITypedUserPropertySetter,
                          public IMultipleTypedUserPropertySetter {
public:
    using IConversionEventLogger::SendConversionEvent;
    using IEventLogger::SendEvent;
    using IImpressionEventLogger::SendImpressionEvent;
    using IMultipleTypedEventLogger::SendEvent;
    using IMultipleTypedUserPropertySetter::SetUserProperty;
    using ITypedConversionEventLogger::SendConversionEvent;
    using ITypedEventLogger::SendEvent;
    using ITypedImpressionEventLogger::SendImpressionEvent;
    using ITypedUserPropertySetter::SetUserProperty;
    using IUserPropertySetter::SetUserProperty;
};

} // namespace Modules::General::Abstraction
