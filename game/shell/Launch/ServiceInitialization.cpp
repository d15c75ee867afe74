/*
 * Puts the start-up services together and reports their end through one event. Initialize first
 * registers the queue classes, then builds the settings objects and places them in the service
 * container, and applies the queue last. Four paths lead to OnInitQueueComplete: the queue
 * finishes, it reports an error other than a warning, its configuration is missing, or starting it
 * throws. The done flag lets just the first of them raise the event.
 */
#include "game/shell/Launch/ServiceInitialization.h"

#include "engine/resources/Resources.h"
#include "framework/advertising/AdsNecessaryInfo.h"
#include "framework/advertising/AdvertisingQueueServices.h"
#include "framework/advertising/AdvertisingSettings.h"
#include "framework/advertising/Editor/AdvertisingEditorSettings.h"
#include "framework/advertising/Editor/EditorAdvertisingService.h"
#include "framework/advertising/Max/MaxAdvertisingService.h"
#include "framework/advertising/Max/NxMaxManager.h"
#include "framework/analytics/AbTest/AbTestRegistration.h"
#include "framework/analytics/AbTest/AbTestServiceSettings.h"
#include "framework/analytics/AnalyticsBackEnds.h"
#include "framework/analytics/AnalyticsQueueServices.h"
#include "framework/analytics/Firebase/AdRevenueAbTestData.h"
#include "framework/analytics/Platform/InAppUpdateChecker.h"
#include "framework/analytics/Platform/PlatformServicesRegistration.h"
#include "framework/core/Abstraction/AbTestData.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Initialization/InitializationQueue.h"
#include "framework/core/Initialization/InitializationQueueConfiguration.h"
#include "framework/core/ServiceLocator/Services.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace Tumblix {

namespace {

using Modules::General::CustomDebug;
using Modules::General::Abstraction::InitializationStatus;

// A settings asset of the content root, or the declared defaults (with a warning) when it is missing.
template <class T>
std::shared_ptr<T> SettingsAsset(const char* name) {
    // Each call makes a new object, so a caller that wants to share settings has to pass the same
    // pointer on. A missing asset is no error here: the result is never null.
    if (std::optional<T> loaded = Orvo::Resources::LoadSettings<T>(name))
        return std::make_shared<T>(std::move(*loaded));
    CustomDebug::LogWarning(std::string("No instance of ") + name + " found, using default values");
    return std::make_shared<T>();
}

} // namespace

void ServiceInitialization::Initialize() {
    CustomDebug::Log("ServiceInitialization::Initialize");
    // Every queue class by the name the configuration gives it.
    Modules::Analytics::AnalyticsQueueServices::Register();
    // The registrations come before the queue is applied below, because by then the names in its
    // configuration must lead to classes.
    Modules::AbTest::RegisterAbTestServices();
    Modules::General::RegisterPlatformQueueServices();
    Modules::Advertising::AdvertisingQueueServices::Register();

    // Analytics: Firebase first, then attribution.
    Modules::Analytics::AnalyticsBackEnds::RegisterSettings();

    // One object with two holders: it goes to the A/B test settings and to the advertising
    // settings below. Two separate objects would leave the advertising side with the defaults
    // whatever the experiment says.
    auto advertisingTestData = std::make_shared<Modules::Advertising::DefaultAdvertisingTestData>();
    auto abSettings = std::make_shared<Modules::AbTest::AbTestServiceSettings>();
    abSettings->ProjectName = "tumblix";
    abSettings->AddTestData(std::make_shared<Modules::Firebase::AdRevenueAbTestData>());
    // The same record the advertising manager reads: an experiment's values reach the advert policy.
    abSettings->AddTestData(advertisingTestData);
    abSettings->AddTestData(std::make_shared<Modules::General::Abstraction::RemoteAvailabilityAbTestData>());
    abSettings->AddTestData(std::make_shared<Modules::General::InAppUpdateAbTestData>());

    // The mediation service reads its unit ids from its settings asset, unless a test set them before.
    if (!Modules::Max::NxMaxSettings::Instance())
        Modules::Max::NxMaxSettings::Instance() = SettingsAsset<Modules::Max::NxMaxSettings>("NxMaxSettings");
    auto adSettings = std::make_shared<Modules::Advertising::AdvertisingManagerSettings>();
    // The mediation settings above are in place before this list creates the mediation service.
    // The editor service gets its own settings through the constructor.
    adSettings->AdServices = {
        std::make_shared<Modules::Advertising::EditorAdvertisingServiceImplementor>(
            SettingsAsset<Modules::Advertising::AdvertisingEditorSettings>("AdvertisingEditorSettings")),
        std::make_shared<Modules::Max::MaxAdvertisingServiceImplementor>()};
    adSettings->AdvertisingInfo =
        std::make_shared<Modules::Advertising::AdsNecessaryInfoServiceImplementation>();
    adSettings->AbTestData = {advertisingTestData};

    using Modules::General::Services;
    // Both settings objects enter the container under their interface types, ahead of the queue,
    // so that a service can find them there when the queue starts it.
    Services::CreateServiceSingleton<Modules::AbTest::IAbTestServiceSettings,
                                     Modules::AbTest::AbTestServiceSettings>(abSettings);
    Services::CreateServiceSingleton<Modules::General::Abstraction::IAdvertisingManagerSettings,
                                     Modules::Advertising::AdvertisingManagerSettings>(adSettings);

    if (!Modules::General::InitializationQueueConfiguration::DoesInstanceExist()) {
        // Without the queue nothing else would end the launch.
        CustomDebug::LogError("No initialization queue configuration: the services are not started");
        // The event can fire here, before Initialize returns, so listeners have to be added before
        // the call.
        OnInitQueueComplete();
        return;
    }
    try {
        // The callbacks hold a bare pointer to this object, which therefore has to live as long as
        // the queue may call them.
        Modules::General::InitializationQueue::Instance()
            .SetOnComplete([this] { OnInitQueueComplete(); })
            .SetOnError(
                [this](const Modules::General::Reflection::Object& service, InitializationStatus status) {
                    // A service without type information still has its status handled; just the
                    // line with its name is left out.
                    if (service.GetType())
                        CustomDebug::LogWarning("Service that failed: " + service.GetType().FullName());
                    Initialization_OnError(status);
                })
            .Apply(Modules::General::InitializationQueueConfiguration::Instance());
    } catch (const std::exception& error) {
        // An exception while the queue starts ends the wait too: the launch goes on with whatever
        // was started before it.
        CustomDebug::LogError(std::string("The initialization queue could not start: ") + error.what());
        OnInitQueueComplete();
    }
}

void ServiceInitialization::OnInitQueueComplete() {
    if (done)
        return;
    // Set before the event is raised, so a listener that leads back here finds the work done and
    // the event does not fire twice. For example, an error followed by a normal completion raises
    // it once.
    done = true;
    OnServicesInitialized.Invoke();
}

void ServiceInitialization::Initialization_OnError(InitializationStatus status) {
    CustomDebug::LogError(std::string("Error has occured while initialization: ") +
                          Modules::General::Abstraction::ToString(status));
    // Any status but Warning stops the queue for good; the game starts with the services it has.
    if (status != InitializationStatus::Warning)
        OnInitQueueComplete();
}

} // namespace Tumblix
