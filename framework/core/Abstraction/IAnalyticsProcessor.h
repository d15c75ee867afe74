/*
 * Joins the logging and user-property interfaces into one abstract type and adds start-up and
 * lookup of back ends by class. The list of back ends comes in through Initialize, and its outcome
 * is reported through the inherited OnInitialized event. Typed lookups turn a class into an
 * AnalyticsServiceType token and pass it to the virtual methods, so an implementation supplies
 * only the token versions.
 */
#pragma once

#include "framework/core/Abstraction/AnalyticsLoggers.h"
#include "framework/core/Abstraction/IAnalyticsService.h"
#include "framework/core/Abstraction/IInitializationResultNotifier.h"

#include <memory>
#include <vector>

namespace Modules::General::Abstraction {

// Starts the analytics back ends and routes records to every available one or to one of them.
class IAnalyticsProcessor : public IInitializationResultNotifier,
                            public IEventLogger,
                            public ITypedEventLogger,
                            public IConversionEventLogger,
                            public ITypedConversionEventLogger,
                            public IImpressionEventLogger,
                            public ITypedImpressionEventLogger,
                            public IUserPropertySetter,
                            public ITypedUserPropertySetter {
public:
    using IConversionEventLogger::SendConversionEvent;
    using IEventLogger::SendEvent;
    using IImpressionEventLogger::SendImpressionEvent;
    using ITypedConversionEventLogger::SendConversionEvent;
    using ITypedEventLogger::SendEvent;
    using ITypedImpressionEventLogger::SendImpressionEvent;
    using ITypedUserPropertySetter::SetUserProperty;
    using IUserPropertySetter::SetUserProperty;

    // The pointers are shared, so an implementation can keep the back ends alive after the
    // caller's vector is gone.
    virtual void Initialize(const std::vector<std::shared_ptr<IAnalyticsService>>& analyticsServices) = 0;
    // The available back end of that class, or null.
    virtual std::shared_ptr<IAnalyticsService> GetService(const AnalyticsServiceType& type) = 0;
    virtual bool HasService(const AnalyticsServiceType& type) = 0;

    // A class that overrides the token version hides this template under C++ name lookup; calls
    // through that class need a using declaration, calls through this interface do not.
    template <class T>
    std::shared_ptr<T> GetService() {
        // The cast keeps shared ownership and yields null both when the lookup found nothing and
        // when the object found is not a T.
        return std::dynamic_pointer_cast<T>(GetService(AnalyticsServiceType::Of<T>()));
    }
    template <class T>
    bool HasService() {
        return HasService(AnalyticsServiceType::Of<T>());
    }
};

} // namespace Modules::General::Abstraction
