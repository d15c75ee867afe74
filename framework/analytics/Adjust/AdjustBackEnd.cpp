/*
 * Describes the attribution back end as two functions, one registering its service type and one
 * building the service.
 */
#include "framework/analytics/Adjust/AdjustAnalyticsServiceImplementor.h"
#include "framework/analytics/Adjust/NxAdjustSettings.h"
#include "framework/analytics/AnalyticsBackEnd.h"
#include "framework/core/Reflection/TypeRegistry.h"

namespace Modules::Adjust {

namespace {

void Register() {
    General::Reflection::TypeRegistry::Register<AdjustAnalyticsServiceImplementor>();
}

std::shared_ptr<General::Abstraction::IAnalyticsService> Create(const Analytics::BackEndSettings& settings) {
    return std::make_shared<AdjustAnalyticsServiceImplementor>(settings.GetOrAsset<NxAdjustSettings>());
}

} // namespace

// Without extern, a const at namespace scope has internal linkage and the back-end list could not
// link to it.
extern const Analytics::AnalyticsBackEnd AdjustBackEnd{&Register, &Create};

} // namespace Modules::Adjust
