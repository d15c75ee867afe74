/*
 * Registers the advertising start-up services once per process, after switching the engine's
 * analytics off.
 */
#include "framework/advertising/AdvertisingQueueServices.h"

#include "framework/advertising/AdvertisingManager.h"
#include "framework/advertising/Max/MaxPrivacyService.h"
#include "framework/core/Initialization/InitQueueServiceRegistry.h"
#include "framework/platform/AdvertisingIdentifier/AdvertisingIdentifierService.h"

#include <mutex>

namespace Modules::Advertising {

void AdvertisingQueueServices::Register() {
    static std::once_flag once;
    // Repeated calls do nothing, and a concurrent caller waits until the first has finished. If
    // the body throws, the flag stays unset and the next call runs the whole body again.
    std::call_once(once, [] {
        // The application is loading: the privacy service settles consent before the engine's analytics run.
        Max::MaxPrivacyService::SwitchEngineAnalyticsOffUntilConsent();
        General::RegisterAdvertisingIdentifierService();
        General::InitQueueServiceRegistry::Register<Max::MaxPrivacyService>();
        General::InitQueueServiceRegistry::Register<Max::AtTrackingManager>();
        General::InitQueueServiceRegistry::Register<AdvertisingManager>();
    });
}

} // namespace Modules::Advertising
