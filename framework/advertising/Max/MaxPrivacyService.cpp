/*
 * Brings up the mediation SDK and settles user consent before reporting that initialization may go
 * on. Start prepares the settings and SDK options, and the SDK's answer then leads either to the
 * consent window or straight to SettleConsent. Both paths end there: analytics are switched on,
 * consent receivers get their decision, and the stored start-up callback runs once. The tracking
 * manager is separate and answers its own authorization request at once, and its status change
 * event is what the privacy service listens to.
 */
#include "framework/advertising/Max/MaxPrivacyService.h"

#include "engine/base/ProcessState.h"
#include "framework/advertising/AdvertisingSettings.h"
#include "framework/advertising/Max/NxMaxManager.h"
#include "framework/core/Abstraction/IAbTestService.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "platform/desktop/sdk/EngineAnalyticsStandIn.h"

#include <algorithm>
#include <charconv>

namespace Modules::Max {

using General::CustomDebug;
using General::Abstraction::InitializationStatus;

namespace {
// The A/B service's record of that type; none without the service, before it is ready or when it has none.
template <class T>
std::shared_ptr<T> AbTestRecord() {
    auto service = General::Services::AbTestService();
    if (!service)
        return nullptr;
    // A std::exception from the service counts as having no record, so callers need only a null
    // check and start-up carries on with defaults.
    try {
        return service->GetTestData<T>();
    } catch (const std::exception&) {
        return nullptr;
    }
}
} // namespace

Orvo::MulticastDelegate<UserAuthorizationStatus>& AtTrackingManager::OnAuthorizationRequestDone() {
    // A function-local static is created on first use and shared by all instances, so a handler
    // must be removed before its owner dies.
    static Orvo::MulticastDelegate<UserAuthorizationStatus> event;
    return event;
}

Orvo::MulticastDelegate<UserAuthorizationStatus>& AtTrackingManager::OnAuthorizationStatusChange() {
    static Orvo::MulticastDelegate<UserAuthorizationStatus> event;
    return event;
}

void AtTrackingManager::SetStatus(UserAuthorizationStatus status) {
    // The stored status is an optional that starts empty, so the first NotDetermined still counts
    // as a change and raises the event. Repeating it does nothing.
    if (currentUserAuthorizationStatus == status)
        return;
    currentUserAuthorizationStatus = status;
    OnAuthorizationStatusChange()(status);
}

void AtTrackingManager::InitializeService(General::ServiceLocator::IServiceContainer&,
                                          CompleteCallback onCompleteCallback, ErrorCallback) {
    Initialize([onCompleteCallback] {
        // Only the address matters, as a scheduler target that outlives any manager. The queued
        // call captures just the callback and not `this`, so it does not depend on the manager
        // still existing.
        static int target;
        General::Scheduler::Instance().CallMethodFromOrvoThread(&target, [onCompleteCallback] {
            if (onCompleteCallback)
                onCompleteCallback();
        });
    });
}

void AtTrackingManager::Initialize(std::function<void()> onCompleteCallback) {
    // One shot: the answer of this request, then the handler goes.
    requestHandler = [this, onCompleteCallback](UserAuthorizationStatus status) {
        SetStatus(status);
        OnAuthorizationRequestDone().Remove(requestHandler);
        if (onCompleteCallback)
            onCompleteCallback();
    };
    OnAuthorizationRequestDone().Add(requestHandler);
    // Fetched before the answer is given, so the completion callback already sees the final popup
    // data. Without a record the default one stays.
    if (auto popup = AbTestRecord<General::Abstraction::AbTestPopupData>())
        abTestPopupData = popup;
    // No prompt on this platform: the answer comes at once.
    auto answer = requestHandler;
    // Calls this handler directly instead of raising the shared event, so other subscribers to the
    // request event are not notified.
    answer(UserAuthorizationStatus::NotDetermined);
}

AtTrackingManager::~AtTrackingManager() {
    // Needed because the handler holds `this` while the event is static and lives on.
    OnAuthorizationRequestDone().Remove(requestHandler);
}

std::shared_ptr<General::Abstraction::IAtTrackingManager> AtTrackingManager::Instance() {
    if (auto registered = General::Services::AtTrackingManager())
        return registered;
    static std::shared_ptr<General::Abstraction::IAtTrackingManager> own;
    // Registered once, on the first call that finds no registered manager. It drops the fallback
    // on a process reset, so the next such call makes a new one.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] { own.reset(); });
    CustomDebug::LogWarning("Services.AtTrackingManager is null.");
    if (!own)
        own = std::make_shared<AtTrackingManager>();
    return own;
}

void MaxPrivacyService::SwitchEngineAnalyticsOffUntilConsent() {
    // SettleConsent is the counterpart that switches the analytics on again.
    Orvo::EngineAnalyticsStandIn::Default().SetEnabled(false);
}

MaxPrivacyService::MaxPrivacyService() {
    // Built here but subscribed in Start. Keeping it as a member lets the destructor remove the
    // same handler.
    statusHandler = [this](UserAuthorizationStatus status) {
        isUserConsentAvailable = status == UserAuthorizationStatus::Authorized;
    };
}

MaxPrivacyService::~MaxPrivacyService() {
    AtTrackingManager::OnAuthorizationStatusChange().Remove(statusHandler);
    if (auto* scheduler = General::Scheduler::InstanceIfExist())
        scheduler->UnscheduleAllMethodForTarget(this);
}

bool MaxPrivacyService::IsFirstCmpPopupShown() {
    return General::CustomPrefstore::GetBool(FirstCmpPopupShownKey, false);
}

void MaxPrivacyService::SetIsFirstCmpPopupShown(bool value) {
    General::CustomPrefstore::SetBool(FirstCmpPopupShownKey, value);
}

bool MaxPrivacyService::NeedToShowCMPWindowOnStart() const {
    // Geography is Unknown until the SDK has answered, so before that this is false for everyone.
    return geography == ConsentFlowUserGeography::Gdpr && !IsFirstCmpPopupShown();
}

void MaxPrivacyService::OnMain(std::function<void()> call) {
    // Passing `this` as target lets the destructor cancel calls that are still queued, which
    // matters because they use the service.
    General::Scheduler::Instance().CallMethodWithDelay(
        this, [call] { call(); }, 0.0f, true);
}

void MaxPrivacyService::InitializeService(General::ServiceLocator::IServiceContainer&,
                                          CompleteCallback onCompleteCallback,
                                          ErrorCallback onErrorCallback) {
    CustomDebug::Log("[max.privacy] initialize");
    // The outcome arrives through the callback once consent is settled, which for a first start in
    // the Gdpr region means after the window has closed.
    Start([this, onCompleteCallback, onErrorCallback](PrivacyPluginResponse response) {
        if (response == PrivacyPluginResponse::AppInitializationAvailable) {
            if (onCompleteCallback)
                onCompleteCallback();
        } else if (onErrorCallback) {
            onErrorCallback(*this, InitializationStatus::Failed);
        }
    });
}

void MaxPrivacyService::Start(std::function<void(PrivacyPluginResponse)> callback) {
    // Stored before the SDK is started, so the callback is in place whenever the SDK answers.
    onInitCallback = std::move(callback);
    AtTrackingManager::OnAuthorizationStatusChange().Add(statusHandler);
    // Guarantees a settings object for the rest of this method, which dereferences it without
    // further checks.
    if (!NxMaxSettings::Instance())
        NxMaxSettings::Instance() = std::make_shared<NxMaxSettings>();
    NxMaxManager::Install();
    auto& sdk = Orvo::AdMediationStandIn::Instance();
    const auto& adapters = NxMaxSettings::Instance()->EnabledAdapters();
    if (std::find(adapters.begin(), adapters.end(), "FacebookAdapter") != adapters.end()) {
        if (NxMaxSettings::Instance()->IsLduModeEnabled)
            sdk.SetDataProcessingOptions({"LDU"}, 0, 0);
        else
            sdk.SetDataProcessingOptions({}, 0, 0);
    }
    if (auto inGame = AbTestRecord<Advertising::DefaultAdvertisingTestData>();
        inGame && !inGame->maxWaterfallKeywords.empty())
        sdk.SetTargetingKeywords(inGame->maxWaterfallKeywords);
    MaxUtils::Initialize();
    // Options, keywords and key are all handed over before InitializeSdk, so they are in place
    // when it starts.
    sdk.SetSdkKey(NxMaxSettings::Instance()->SdkKey);
    sdk.InitializeSdk([this](const Orvo::AdMediationStandIn::Configuration& c) { OnSdkInitialized(c); });
}

void MaxPrivacyService::OnSdkInitialized(const Orvo::AdMediationStandIn::Configuration& configuration) {
    CustomDebug::Log("[max.privacy] SDK initialized. Config: {\"consentFlowUserGeography\":" +
                     std::to_string(static_cast<int>(configuration.geography)) + ",\"countryCode\":\"" +
                     configuration.countryCode + "\"}");
    geography = configuration.geography;
    if (geography == ConsentFlowUserGeography::Gdpr && !IsFirstCmpPopupShown()) {
        // No callback is needed for the start-up window: OnCmpClosed settles consent by itself,
        // and start-up waits until then.
        ShowCmpWindow({});
        return;
    }
    // Only region Other grants consent to all receivers. Gdpr with the window already shown, and
    // Unknown, pass false, so the recorded vendor consent decides.
    OnMain([this] { SettleConsent(geography == ConsentFlowUserGeography::Other); });
}

void MaxPrivacyService::SettleConsent(bool overrideConsent) {
    Orvo::EngineAnalyticsStandIn::Default().SetEnabled(true);
    // Receivers get their decision before the callback lets initialization go on, so this order
    // must stay.
    SetUserConsent(overrideConsent);
    // Taken out of the member before it runs, so a later settlement, such as after the window was
    // opened from settings, does not report start-up again. The explicit nullptr is needed because
    // a moved-from std::function has an unspecified value.
    if (auto callback = std::move(onInitCallback)) {
        onInitCallback = nullptr;
        callback(PrivacyPluginResponse::AppInitializationAvailable);
    }
}

void MaxPrivacyService::ShowCmpWindow(std::function<void(bool)> onCompleteSuccess) {
    auto& sdk = Orvo::AdMediationStandIn::Instance();
    CustomDebug::Log(std::string("[max.privacy] Show cmp for existing user. Has supported cmp ") +
                     (sdk.HasSupportedCmp() ? "True" : "False"));
    onCmpCallback = std::move(onCompleteSuccess);
    sdk.ShowCmpForExistingUser([this](std::optional<std::string> error) { OnCmpClosed(error); });
}

void MaxPrivacyService::ShowCmpWindowFromSettings(std::function<void(bool)> onCompleteSuccess) {
    // Set before the window opens, because OnCmpClosed reads it to tell this case from the
    // start-up window.
    isShowingFromSettings = true;
    ShowCmpWindow(std::move(onCompleteSuccess));
}

void MaxPrivacyService::OnCmpClosed(const std::optional<std::string>& error) {
    // Runs directly, ahead of the queued part below, so the caller hears the result before the
    // receivers have their new consent.
    if (onCmpCallback)
        onCmpCallback(!error.has_value());
    const std::string json = error ? "{\"message\":\"" + *error + "\"}" : "null";
    // The message and the failure flag are captured by value, since `error` is a reference that
    // may be gone when the queued call runs.
    OnMain([this, json, failed = error.has_value()] {
        if (isShowingFromSettings) {
            CustomDebug::Log("[max.privacy] CMP show callback from settings. Error: " + json);
            // Reset so that the next close is treated as a start-up one unless it is opened from
            // settings again.
            isShowingFromSettings = false;
            SetIsFirstCmpPopupShown(true);
        } else if (failed) {
            // The shown flag is not set here, so the window is offered again on the next start in
            // the Gdpr region. Consent is still settled below, and a failed window does not block
            // start-up.
            CustomDebug::Log("[max.privacy] CMP show callback. Error: " + json);
        } else {
            // Means that a start-up window closed without error, not that the user agreed. A
            // second such close stops here and does not settle consent again.
            if (isUserConsentGranted)
                return;
            isUserConsentGranted = true;
            CustomDebug::Log("[max.privacy] CMP show callback. Error: " + json);
            SetIsFirstCmpPopupShown(true);
        }
        // False makes each receiver follow its vendor's recorded choice, since closing the window
        // says nothing about what was chosen.
        SettleConsent(false);
    });
}

void MaxPrivacyService::ShowMediationDebugger() {
    NxMaxManager::ShowMediationDebugger();
}

void MaxPrivacyService::LogVendorConsentStatus(int vendorId) {
    auto status = Orvo::AdMediationStandIn::Instance().GetAdditionalConsentStatus(vendorId);
    // Tests the optional first and its value second, which keeps "no record" apart from a recorded
    // refusal.
    CustomDebug::Log("[max.privacy] Vendor consent status: " + std::string(!status   ? "null"
                                                                           : *status ? "True"
                                                                                     : "False"));
}

void MaxPrivacyService::SetUserConsent(bool overrideConsent) {
    CustomDebug::Log("[service.privacy] SetUserConsent.");
    auto settings = NxMaxSettings::Instance();
    // A copy, so the loop does not depend on the settings list staying unchanged while receivers
    // run.
    const std::vector<std::string> names =
        settings ? settings->ConsentApiClasses : std::vector<std::string>{};
    for (const std::string& name : names) {
        auto receiver = ConsentReceivers::Find(name);
        // A configured name without a registered receiver is skipped and does not stop the others.
        if (!receiver)
            continue;
        bool consent = true;
        // With override the vendor id is not even read, and the receiver gets true.
        if (!overrideConsent) {
            const std::string vendorId = receiver->GetVendorId();
            CustomDebug::Log("[service.privacy] SetUserConsent classType:" + name + " vendorId:" + vendorId);
            int id = 0;
            auto [end, ec] = std::from_chars(vendorId.data(), vendorId.data() + vendorId.size(), id);
            if (vendorId.empty()) {
                CustomDebug::Log("Class " + name + " does not implement vendorID");
                // The whole text must be a number. "12" is looked up, while "12a" parses as 12 but
                // stops before the end, and " 12" or a number too large for int gives an error, so
                // all three end as no consent.
                consent = false;
            } else if (ec == std::errc() && end == vendorId.data() + vendorId.size()) {
                // A vendor without a recorded status counts as refused.
                consent = Orvo::AdMediationStandIn::Instance().GetAdditionalConsentStatus(id).value_or(false);
            } else {
                // A vendor the window cannot have asked about has no recorded consent.
                consent = false;
            }
        }
        receiver->SetUserConsent(consent);
        CustomDebug::Log("[service.privacy] SetUserConsent classType:" + name +
                         " parameters:" + (consent ? "True" : "False"));
    }
    CustomDebug::Log("[service.privacy] SetUserConsent End");
}

} // namespace Modules::Max
