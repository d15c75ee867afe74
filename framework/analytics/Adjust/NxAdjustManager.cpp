/*
 * Drives the attribution SDK through one process-wide state record. Consent has to be recorded
 * first; Initialize then publishes the event tokens, hooks the background notification, starts the
 * SDK and raises the init delegate. Events look up their token in the published map and are
 * dropped without one, so an event sent before the start is not kept here. Ad revenue needs no
 * token. The attribution id is mirrored in preferences, so there can be an answer while the SDK
 * has none.
 */
#include "framework/analytics/Adjust/NxAdjustManager.h"

#include "engine/base/Format.h"
#include "engine/base/ProcessState.h"
#include "engine/platform/ApplicationQuit.h"
#include "framework/analytics/Firebase/FirebaseManager.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "framework/core/Storage/DeviceInfo.h"
#include "platform/desktop/sdk/AttributionStandIn.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Modules::Adjust {

using General::CustomDebug;
using General::CustomPrefstore;
using Sdk = Orvo::AttributionStandIn;

namespace {

// Only its address matters: it is the key under which the delayed call is scheduled and, on a
// reset, cancelled.
const int managerTarget = 0;

struct ManagerState {
    Orvo::MulticastDelegate<bool> onAdjustInit;
    bool isInitializationStarted = false;
    std::atomic<bool> isConsentSpecified{false};
    std::atomic<bool> isConsentAllowed{false};
    std::optional<AdjustAttribution> cachedAttribution;
    std::string cachedDeviceId;
    std::optional<General::Abstraction::InstallData> cachedInstallData;
    // Tokens of the settings the SDK was started with, made before any event can arrive and then only read.
    std::shared_ptr<const std::map<std::string, std::string>> eventTokens;
    General::NxApplicationStateRegister::Handler backgroundHandler;
    // Held by GetConversionData while it fills cachedAttribution and by GetCampaignName while it
    // reads it.
    std::mutex attributionLock;
};

ManagerState& State() {
    // Allocated once and not freed, so the state outlives static destruction. A reset clears the
    // fields in place, which keeps references to the state valid.
    static auto* state = new ManagerState();
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        ManagerState& s = *state;
        // The handler is the key for its own removal, so it is unhooked before it is emptied.
        if (s.backgroundHandler)
            General::NxApplicationStateRegister::RemoveOnApplicationEnteredBackground(s.backgroundHandler);
        s.backgroundHandler = {};
        if (General::Abstraction::IScheduler* scheduler = General::Scheduler::InstanceIfExist())
            scheduler->UnscheduleAllMethodForTarget(&managerTarget);
        s.onAdjustInit.Clear();
        s.isInitializationStarted = false;
        s.isConsentSpecified = false;
        s.isConsentAllowed = false;
        s.cachedAttribution.reset();
        s.cachedDeviceId.clear();
        s.cachedInstallData.reset();
        std::atomic_store(&s.eventTokens, std::shared_ptr<const std::map<std::string, std::string>>());
    });
    return *state;
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

void OnApplicationEnteredBackground(bool entered) {
    ManagerState& state = State();
    // Until an answer on consent is recorded, changes of the background state leave the SDK alone.
    if (!state.isConsentSpecified)
        return;
    if (entered) {
        Sdk::Default().Pause();
        return;
    }
    Sdk::Default().Resume();
    // The last recorded answer is sent again after each resume.
    Sdk::Default().SetMeasurementConsent(state.isConsentAllowed);
}

} // namespace

Orvo::MulticastDelegate<bool>& NxAdjustManager::OnAdjustInit() {
    return State().onAdjustInit;
}

void NxAdjustManager::SetUserConsent(bool isConsentAvailable) {
    ManagerState& state = State();
    CustomDebug::Log(std::string("[SetUserConsent] NxAdjustManager isConsentAvailable: ") +
                     BoolText(isConsentAvailable));
    CustomDebug::Log(
        Orvo::Format("[Adjust] Requested set user consent to {0}", BoolText(isConsentAvailable)));
    state.isConsentAllowed = isConsentAvailable;
    Sdk::Default().SetMeasurementConsent(isConsentAvailable);
    // Set last, because this flag opens both Initialize and the background handler, and by now the
    // answer is stored and sent. A refusal counts as an answer too: false still lets Initialize go
    // on.
    state.isConsentSpecified = true;
    CustomDebug::Log(Orvo::Format("[Adjust] Set user consent to {0}", BoolText(isConsentAvailable)));
}

void NxAdjustManager::SetInstallData(const General::Abstraction::InstallData& data) {
    State().cachedInstallData = data;
}

void NxAdjustManager::Initialize() {
    std::string id;
    General::DeviceInfo::RequestDeviceId([&id](const std::string& received) { id = received; });
    Initialize(nullptr, id);
}

void NxAdjustManager::Initialize(const NxAdjustSettings* adjustSettings, const std::string& deviceId) {
    ManagerState& state = State();
    if (state.isInitializationStarted)
        return;
    // Marked before the consent check, so a call without consent uses up the one start: it asks
    // the application to quit and raises no result.
    state.isInitializationStarted = true;
    if (!state.isConsentSpecified) {
        CustomDebug::LogError("You should call SetUserConsent method before Initialize!");
        Orvo::ApplicationQuit::Request();
        return;
    }
    const NxAdjustSettings& settings = adjustSettings ? *adjustSettings : NxAdjustSettings::Instance();
    // An immutable copy, published before the SDK starts, so events on a worker need no lock and
    // do not depend on the settings object staying alive.
    std::atomic_store(&state.eventTokens,
                      std::make_shared<const std::map<std::string, std::string>>(settings.EventTokensMap()));
    state.cachedDeviceId = deviceId;
    state.backgroundHandler = General::NxApplicationStateRegister::Handler(&OnApplicationEnteredBackground);
    General::NxApplicationStateRegister::AddOnApplicationEnteredBackground(state.backgroundHandler);

    // One switch sets both fields: with debug logging on, the sandbox environment and no log
    // suppression; with it off, production and suppression allowed.
    const bool debugLogging = CustomDebug::Enable();
    Sdk::Config config;
    config.appToken = settings.appToken;
    config.environment = debugLogging ? Sdk::EnvironmentSandbox : Sdk::EnvironmentProduction;
    config.allowSuppressLogLevel = !debugLogging;
    config.logLevel = "verbose";
    config.sendInBackground = true;
    config.sessionCallbackParameters = {{"adid", Sdk::Default().Adid()}};
    if (!settings.facebookAppID.empty())
        config.facebookAppId = settings.facebookAppID;
    // The SDK's default endpoints: no region is chosen for this game.
    Sdk::Default().Start(config);

    // If the SDK still has no id when this runs, GetAdjustUID supplies the one stored in
    // preferences.
    General::Scheduler::Instance().CallMethodWithDelay(
        &managerTarget, [] { SetAjIdToFirebase(); }, 1.0f, true);
    // Raised before Initialize returns, so subscribers must already be in place. The result is
    // always true here, as the early returns above raise nothing.
    state.onAdjustInit(true);
}

void NxAdjustManager::LogEvent(const std::string& eventName, const std::optional<std::string>& value) {
    // A missing value is still sent, as an empty param_1.
    LogRichEvent(eventName, {{"param_1", value.value_or(std::string())}});
}

void NxAdjustManager::LogRichEvent(const std::string& eventName, const EventParameters& parameters) {
    // The load takes a share in the map, so a reset during the lookup cannot free it.
    std::shared_ptr<const std::map<std::string, std::string>> tokens = std::atomic_load(&State().eventTokens);
    std::string token;
    if (tokens) {
        if (auto found = tokens->find(eventName); found != tokens->end())
            token = found->second;
    }
    // Three cases end here alike: no start yet, a name that is not listed, and a name listed with
    // an empty token.
    if (token.empty()) {
        CustomDebug::LogWarning("[AdjustManager] missed eventToken for event with name: " + eventName);
        return;
    }
    Sdk::Event event;
    event.token = token;
    event.callbackParameters.assign(parameters.begin(), parameters.end());
    Sdk::Default().TrackEvent(event);
}

// The event name is ignored, since the revenue record has its own SDK call and carries no event
// token.
void NxAdjustManager::TrackAdRevenue(const std::string&, const ConversionParameters& parameters) {
    double amount = 0;
    std::string network, unit, format, placement;
    for (const auto& [key, value] : parameters) {
        if (key == "value") {
            // Whatever numeric kind the value arrives as (a cached record comes back from JSON), it is the
            // amount.
            if (const double* fraction = std::get_if<double>(&value))
                amount = *fraction;
            else if (const int64_t* whole = std::get_if<int64_t>(&value))
                amount = static_cast<double>(*whole);
            // Any other kind of value is passed over as well: the integer 3 gives 3.0, while the
            // text "3" leaves the amount at 0.
            continue;
        }
        const std::string* text = std::get_if<std::string>(&value);
        if (!text || text->empty())
            continue;
        if (key == "ad_source")
            network = *text;
        else if (key == "ad_unit_name")
            unit = *text;
        else if (key == "ad_format")
            format = *text;
        else if (key == "placement")
            placement = *text;
    }
    Sdk::AdRevenue revenue;
    revenue.source = Sdk::AdRevenueSourceMediation;
    revenue.revenue = amount;
    // The amount is reported as US dollars; no currency is read from the parameters.
    revenue.currency = "USD";
    revenue.network = network;
    revenue.unit = unit;
    revenue.placement = placement;
    revenue.callbackParameters = {{"ad_format", format}};
    Sdk::Default().TrackAdRevenue(revenue);
}

std::string NxAdjustManager::GetAdjustUID() {
    const std::string sdkId = Sdk::Default().Adid();
    const std::string stored = CustomPrefstore::GetString(AdjustIdKey);
    if (sdkId.empty())
        return stored;
    // Preferences are written only when the id differs, so repeated calls cost no extra writes.
    if (sdkId != stored)
        CustomPrefstore::SetString(AdjustIdKey, sdkId, true);
    return sdkId;
}

std::optional<AdjustAttribution> NxAdjustManager::GetConversionData() {
    ManagerState& state = State();
    std::lock_guard lock(state.attributionLock);
    // Only a successful read is cached. Calls made before the attribution is known ask the SDK
    // again, and the first answer is then kept until a reset.
    if (!state.cachedAttribution) {
        if (std::optional<Sdk::Attribution> read = Sdk::Default().GetAttribution())
            state.cachedAttribution =
                AdjustAttribution{read->trackerName, read->network, read->campaign, read->adgroup};
    }
    return state.cachedAttribution;
}

std::string NxAdjustManager::GetCampaignName() {
    ManagerState& state = State();
    std::lock_guard lock(state.attributionLock);
    // Reads the cache without asking the SDK, so the name stays empty until GetConversionData has
    // filled it.
    return state.cachedAttribution ? state.cachedAttribution->campaign : std::string();
}

void NxAdjustManager::SetAjIdToFirebase() {
    Firebase::FirebaseManager::SetUserProperty("adjust_id", GetAdjustUID());
}

bool NxAdjustManager::IsInitializationStarted() {
    return State().isInitializationStarted;
}

} // namespace Modules::Adjust
