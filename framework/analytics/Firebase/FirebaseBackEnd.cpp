/*
 * Describes the Firebase back end to the analytics framework as a pair of functions, one that
 * registers its parts and one that creates the service. Register fills the facade's module slots
 * and announces the A/B record and the service type. Create then builds the service, which reaches
 * those modules through the facade.
 */
#include "framework/analytics/AbTest/AbTestRecords.h"
#include "framework/analytics/AnalyticsBackEnd.h"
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

namespace Modules::Firebase {

namespace {

// The facade's modules of this build, and the ad-revenue A/B record the back end asks for at its start.
void Register() {
    // Each module is stored under its interface type, so the template argument decides which slot
    // is filled. Authentication, database and messaging get dummies here.
    FirebaseManager::SetModule<IFirebaseAnalytics>(std::make_shared<FirebaseAnalyticsImplementation>());
    FirebaseManager::SetModule<IFirebaseAuthentication>(std::make_shared<FirebaseAuthenticationDummy>());
    FirebaseManager::SetModule<IFirebaseCrashlytics>(std::make_shared<FirebaseCrashlyticsImplementation>());
    FirebaseManager::SetModule<IFirebaseDatabase>(std::make_shared<FirebaseDatabaseDummy>());
    FirebaseManager::SetModule<IFirebaseInstallations>(
        std::make_shared<FirebaseInstallationsImplementation>());
    FirebaseManager::SetModule<IFirebaseMessaging>(std::make_shared<FirebaseMessagingDummy>());
    FirebaseManager::SetAnalyticsAttribution(std::make_shared<FirebaseAnalyticsAttribution>());
    // The type is registered with the factory as well as listed as required; the tracker's
    // thresholds come from this record.
    AbTest::AbTestDataFactory::Register<AdRevenueAbTestData>();
    // Asked for by the back end at its start, so the A/B settings must hold one.
    General::RequiredAbDataStorage::Instance().AddTestData(
        General::Reflection::Type::Of<AdRevenueAbTestData>());
    General::Reflection::TypeRegistry::Register<FirebaseAnalyticsServiceImplementor>();
}

std::shared_ptr<General::Abstraction::IAnalyticsService> Create(const Analytics::BackEndSettings& settings) {
    // A null settings pointer is accepted by the service, which passes it on to the facade.
    return std::make_shared<FirebaseAnalyticsServiceImplementor>(settings.GetOrAsset<NxFirebaseSettings>());
}

} // namespace

// A const object at namespace scope has internal linkage by default; extern makes this one visible
// to other source files.
extern const Analytics::AnalyticsBackEnd FirebaseBackEnd{&Register, &Create};

} // namespace Modules::Firebase
