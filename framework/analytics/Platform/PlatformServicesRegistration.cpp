#include "framework/analytics/Platform/PlatformServicesRegistration.h"

#include "framework/analytics/AbTest/AbTestRecords.h"
#include "framework/analytics/Platform/CheckServerTimeService.h"
#include "framework/analytics/Platform/GeoService.h"
#include "framework/analytics/Platform/InAppUpdateChecker.h"
#include "framework/core/Initialization/InitQueueServiceRegistry.h"

namespace Modules::General {

void RegisterPlatformQueueServices() {
    InitQueueServiceRegistry::Register<CheckServerTimeService>();
    InitQueueServiceRegistry::Register<GeoService>();
    InitQueueServiceRegistry::Register<InAppUpdateChecker>();
    AbTest::AbTestDataFactory::Register<InAppUpdateAbTestData>();
}

} // namespace Modules::General
