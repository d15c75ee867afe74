#include "framework/analytics/AnalyticsBackEnds.h"

#include "framework/analytics/AbTest/AbTestRecords.h"
#include "framework/analytics/Adjust/AdjustAnalyticsServiceImplementor.h"
#include "framework/analytics/Adjust/NxAdjustSettings.h"
#include "framework/analytics/Firebase/AdRevenueAbTestData.h"
#include "framework/analytics/Firebase/FirebaseAnalyticsModules.h"
#include "framework/analytics/Firebase/FirebaseAnalyticsServiceImplementor.h"
#include "framework/analytics/Firebase/FirebaseCrashlyticsImplementation.h"
#include "framework/analytics/Firebase/FirebaseDummyModules.h"
#include "framework/analytics/Firebase/FirebaseInstallationsImplementation.h"
#include "framework/analytics/Firebase/FirebaseManager.h"
#include "framework/analytics/Firebase/NxFirebaseSettings.h"
#include "framework/core/Platform/RequiredAbDataStorage.h"
#include "framework/core/Reflection/TypeRegistry.h"
#include "framework/core/ServiceLocator/Services.h"

namespace Modules::Analytics {

void AnalyticsBackEnds::Register() {
    using namespace Firebase;
    FirebaseManager::SetModule<IFirebaseAnalytics>(std::make_shared<FirebaseAnalyticsImplementation>());
    FirebaseManager::SetModule<IFirebaseAuthentication>(std::make_shared<FirebaseAuthenticationDummy>());
    FirebaseManager::SetModule<IFirebaseCrashlytics>(std::make_shared<FirebaseCrashlyticsImplementation>());
    FirebaseManager::SetModule<IFirebaseDatabase>(std::make_shared<FirebaseDatabaseDummy>());
    FirebaseManager::SetModule<IFirebaseInstallations>(
        std::make_shared<FirebaseInstallationsImplementation>());
    FirebaseManager::SetModule<IFirebaseMessaging>(std::make_shared<FirebaseMessagingDummy>());
    FirebaseManager::SetAnalyticsAttribution(std::make_shared<FirebaseAnalyticsAttribution>());
    AbTest::AbTestDataFactory::Register<AdRevenueAbTestData>();
    // Asked for by the Firebase back end at its start, so the A/B settings must hold one.
    General::RequiredAbDataStorage::Instance().AddTestData(
        General::Reflection::Type::Of<AdRevenueAbTestData>());
    // The processor and the sampling data name back ends by their class's full name.
    General::Reflection::TypeRegistry::Register<FirebaseAnalyticsServiceImplementor>();
    General::Reflection::TypeRegistry::Register<Adjust::AdjustAnalyticsServiceImplementor>();
}

std::shared_ptr<AnalyticsManagerSettings>
AnalyticsBackEnds::CreateSettings(std::shared_ptr<const Firebase::NxFirebaseSettings> firebaseSettings,
                                  std::shared_ptr<const Adjust::NxAdjustSettings> adjustSettings) {
    if (!firebaseSettings)
        firebaseSettings =
            std::make_shared<Firebase::NxFirebaseSettings>(Firebase::NxFirebaseSettings::Instance());
    if (!adjustSettings)
        adjustSettings = std::make_shared<Adjust::NxAdjustSettings>(Adjust::NxAdjustSettings::Instance());
    return std::make_shared<AnalyticsManagerSettings>(AnalyticsManagerSettings::ServiceList{
        std::make_shared<Firebase::FirebaseAnalyticsServiceImplementor>(std::move(firebaseSettings)),
        std::make_shared<Adjust::AdjustAnalyticsServiceImplementor>(std::move(adjustSettings))});
}

std::shared_ptr<AnalyticsManagerSettings>
AnalyticsBackEnds::RegisterSettings(std::shared_ptr<const Firebase::NxFirebaseSettings> firebaseSettings,
                                    std::shared_ptr<const Adjust::NxAdjustSettings> adjustSettings) {
    Register();
    auto settings = CreateSettings(std::move(firebaseSettings), std::move(adjustSettings));
    General::Services::CreateServiceSingleton<General::Abstraction::IAnalyticsManagerSettings,
                                              AnalyticsManagerSettings>(settings);
    return settings;
}

} // namespace Modules::Analytics
