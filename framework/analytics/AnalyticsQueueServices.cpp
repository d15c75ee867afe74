#include "framework/analytics/AnalyticsQueueServices.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsProcessor.h"
#include "framework/core/Initialization/InitQueueServiceRegistry.h"

#include <mutex>

namespace Modules::Analytics {

void AnalyticsQueueServices::Register() {
    static std::once_flag once;
    std::call_once(once, [] {
        General::InitQueueServiceRegistry::Register<AnalyticsManager>();
        General::InitQueueServiceRegistry::Register<AnalyticsProcessor>();
    });
}

} // namespace Modules::Analytics
