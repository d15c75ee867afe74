/*
 * Puts the A/B service and the sampling service into the start-up registry and three record types
 * into the record factory. The record types must be registered before any AbTestServiceSettings is
 * constructed, because its constructor looks each required type up by full name and skips those it
 * can't find.
 */
#include "framework/analytics/AbTest/AbTestRegistration.h"

#include "framework/analytics/AbTest/AbTestRecords.h"
#include "framework/analytics/AbTest/AbTestService.h"
#include "framework/analytics/AbTest/SamplingService.h"
#include "framework/core/Abstraction/AbTestPopupData.h"
#include "framework/core/Abstraction/SamplingAbTestData.h"
#include "framework/core/Initialization/InitQueueServiceRegistry.h"

namespace Modules::AbTest {

void RegisterAbTestServices() {
    using namespace General::Abstraction;
    General::InitQueueServiceRegistry::Register<AbTestService>();
    General::InitQueueServiceRegistry::Register<SamplingService>();
    AbTestDataFactory::Register<ModulesSamplingAbTestData>();
    AbTestDataFactory::Register<AbTestPopupData>();
    AbTestDataFactory::Register<RemoteAvailabilityAbTestData>();
}

} // namespace Modules::AbTest
