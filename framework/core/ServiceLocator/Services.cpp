/*
 * Gives the program one shared service container and typed shortcuts to a set of services. Each
 * accessor passes its own static atomic slot to Cached, so slots and accessors come in pairs, and
 * callers receive a shared_ptr of their own by value. The slots start out null.
 */
#include "framework/core/ServiceLocator/Services.h"

#include "framework/core/ServiceLocator/ServiceContainer.h"

namespace Modules::General {

using namespace Abstraction;

// The container is made on the first call, and the language guarantees that threads arriving
// together get the same one. Its destructor does not run at exit, so nothing is disposed that way.
ServiceLocator::IServiceContainer& Services::Container() {
    // Never destroyed: services may still be asked for while other statics go at exit.
    static auto* container = new ServiceLocator::ServiceContainer(nullptr);
    return *container;
}

// Static members like these need one definition besides their declaration in the class. An atomic
// shared_ptr is read and written whole, so a thread that reads during a write gets either the old
// or the new pointer, with its reference counted.
std::atomic<std::shared_ptr<IAdvertisingManager>> Services::advertisingManager;
std::atomic<std::shared_ptr<IAbTestService>> Services::abTestService;
std::atomic<std::shared_ptr<IAdvertisingManagerSettings>> Services::advertisingManagerSettings;
std::atomic<std::shared_ptr<IStatisticsManager>> Services::statisticsManager;
std::atomic<std::shared_ptr<IAtTrackingManager>> Services::atTrackingManager;
std::atomic<std::shared_ptr<IAnalyticsManager>> Services::analyticsManager;
std::atomic<std::shared_ptr<IAnalyticsProcessor>> Services::analyticsProcessor;
std::atomic<std::shared_ptr<IAnalyticsManagerSettings>> Services::analyticsManagerSettings;
std::atomic<std::shared_ptr<INotificationManager>> Services::notificationManager;
std::atomic<std::shared_ptr<IPrivacyManager>> Services::privacyManager;
std::atomic<std::shared_ptr<Privacy::IPrivacyPopupContentTexts>> Services::privacyPopupContentTexts;
std::atomic<std::shared_ptr<ISystemPopupService>> Services::systemPopupService;
std::atomic<std::shared_ptr<IEventsSamplingService>> Services::eventsSamplingService;

// A new shortcut needs three parts: the slot's declaration, its definition above, and an accessor
// of the same interface type that passes that slot.
std::shared_ptr<IAdvertisingManager> Services::AdvertisingManager() {
    return Cached(advertisingManager);
}
std::shared_ptr<IAbTestService> Services::AbTestService() {
    return Cached(abTestService);
}
std::shared_ptr<IAdvertisingManagerSettings> Services::AdvertisingManagerSettings() {
    return Cached(advertisingManagerSettings);
}
std::shared_ptr<IStatisticsManager> Services::StatisticsManager() {
    return Cached(statisticsManager);
}
std::shared_ptr<IAtTrackingManager> Services::AtTrackingManager() {
    return Cached(atTrackingManager);
}
std::shared_ptr<IAnalyticsManager> Services::AnalyticsManager() {
    return Cached(analyticsManager);
}
std::shared_ptr<IAnalyticsProcessor> Services::AnalyticsProcessor() {
    return Cached(analyticsProcessor);
}
std::shared_ptr<IAnalyticsManagerSettings> Services::AnalyticsManagerSettings() {
    return Cached(analyticsManagerSettings);
}
std::shared_ptr<INotificationManager> Services::NotificationManager() {
    return Cached(notificationManager);
}
std::shared_ptr<IPrivacyManager> Services::PrivacyManager() {
    return Cached(privacyManager);
}
std::shared_ptr<Privacy::IPrivacyPopupContentTexts> Services::PrivacyPopupContentTexts() {
    return Cached(privacyPopupContentTexts);
}
std::shared_ptr<ISystemPopupService> Services::SystemPopupService() {
    return Cached(systemPopupService);
}
std::shared_ptr<IEventsSamplingService> Services::EventsSamplingService() {
    return Cached(eventsSamplingService);
}

} // namespace Modules::General
