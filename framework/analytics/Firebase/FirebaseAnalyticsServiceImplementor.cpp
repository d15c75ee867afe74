/*
 * Connects the analytics service interface to the static Firebase facade. Initialize subscribes to
 * the facade's start report, and that report replays the install data and device id saved until
 * then before it announces the service as ready. Events of every form end up in one SendEvent,
 * which either queues them on the worker or logs them at once. Impressions also feed the revenue
 * tracker, whose callback comes back through the same SendEvent.
 */
#include "framework/analytics/Firebase/FirebaseAnalyticsServiceImplementor.h"

#include "engine/base/Format.h"
#include "engine/json/Json.h"
#include "framework/analytics/AnalyticsWorker.h"
#include "framework/analytics/Firebase/FirebaseManager.h"
#include "framework/analytics/Firebase/NxFirebaseSettings.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/core/Storage/DeviceInfo.h"

#include <algorithm>

namespace Modules::Firebase {

using General::CustomDebug;
using General::Abstraction::InitializationStatus;

namespace {

// "country_code" of the impression's JSON object; empty when missing or unreadable.
std::string CountryCodeOf(const std::string& impressionJsonData) {
    try {
        Orvo::Json json = Orvo::ParseJson(impressionJsonData);
        if (json.is_object()) {
            auto member = json.find("country_code");
            if (member != json.end() && member->is_string())
                return member->get<std::string>();
        }
    } catch (const std::exception&) {
    }
    return {};
}

// Joins group, a fixed middle part and the threshold: group "A" with the value text "0.5" gives
// "A_revenue_0_5". The dot is replaced because Firebase event names allow only letters, digits and
// underscores.
std::string MilestoneEventName(const std::string& countryGroup, float reachedRevenue) {
    std::string value = Orvo::Format("{0}", reachedRevenue);
    std::replace(value.begin(), value.end(), '.', '_');
    return countryGroup + "_revenue_" + value;
}

// Never returns null: when the service is absent, has no data or throws, the result is a record
// with no groups, and the tracker then only adds up revenue.
std::shared_ptr<const AdRevenueAbTestData> AdRevenueDataFromAbTests() {
    if (auto service = General::Services::AbTestService()) {
        try {
            if (auto data = service->GetTestData<AdRevenueAbTestData>())
                return data;
        } catch (const std::exception& error) {
            CustomDebug::LogWarning(
                std::string("[FirebaseAnalyticsServiceImplementor] no ad revenue A/B data: ") + error.what());
        }
    }
    return std::make_shared<AdRevenueAbTestData>();
}

} // namespace

FirebaseAnalyticsServiceImplementor::FirebaseAnalyticsServiceImplementor(
    std::shared_ptr<const NxFirebaseSettings> firebaseSettings)
    : settings(std::move(firebaseSettings)) {}

// The flag is cleared first, so callbacks that check it do nothing from here on, even while the
// shared pointer itself still exists.
FirebaseAnalyticsServiceImplementor::~FirebaseAnalyticsServiceImplementor() {
    *alive = false;
    // Empty before Initialize and again after the start report, when there is nothing left to
    // unsubscribe.
    if (initializeHandler)
        FirebaseManager::OnInitialize() -= initializeHandler;
}

void FirebaseAnalyticsServiceImplementor::SetUserConsent(bool isConsentAvailable) {
    FirebaseManager::SetUserConsent(isConsentAvailable);
}

void FirebaseAnalyticsServiceImplementor::Initialize() {
    std::weak_ptr<bool> weakAlive = alive;
    initializeHandler = Orvo::Delegate<void()>([this, weakAlive] {
        if (auto living = weakAlive.lock(); living && *living)
            FirebaseManager_OnInitialize();
    });
    // Subscribed before the facade is started, so a report raised inside the Initialize call
    // itself is not missed.
    FirebaseManager::OnInitialize() += initializeHandler;
    FirebaseManager::Initialize(settings.get());
    // The tracker must be owned by a shared_ptr: AddRevenue uses weak_from_this, and without an
    // owner each queued step would find nothing to lock and add no revenue.
    adRevenueTracker = std::make_shared<AdRevenueTracker>(AdRevenueDataFromAbTests());
}

void FirebaseAnalyticsServiceImplementor::FirebaseManager_OnInitialize() {
    // Handles a single report: the handler removes itself, and clearing the member tells the
    // destructor that it is already gone.
    FirebaseManager::OnInitialize() -= initializeHandler;
    initializeHandler = {};
    // Must be set before the device id is replayed, because SetDeviceId passes the id to the
    // facade only when this is true.
    isInitialized = true;
    ApplyInstallData();
    // An id given before the start wins; the device's own id is requested only when there is none.
    if (savedDeviceId) {
        SetDeviceId(*savedDeviceId);
    } else {
        General::DeviceInfo::RequestDeviceId([this](const std::string& id) { SetDeviceId(id); });
    }
    // Raised once the install data has been handed over, so listeners can rely on it. A device id
    // requested just above is not waited for.
    onServiceInitialized(this, InitializationStatus::Success);
}

void FirebaseAnalyticsServiceImplementor::ApplyInstallData() {
    if (!savedInstallData)
        return;
    FirebaseManager::SetUserProperty(InstallUidKey, savedInstallData->uid);
    FirebaseManager::SetUserProperty(InstallDateKey, savedInstallData->date);
}

void FirebaseAnalyticsServiceImplementor::SendEvent(const std::string& eventName,
                                                    const FirebaseParameters& parameters) {
    // The flag is read for each event, so switching it affects later events but not those already
    // queued.
    if (isAsyncWorkAvailable) {
        // Name and parameters are captured by copy because the caller's references may be gone
        // when the worker runs. The task does not capture this object, so a queued event does not
        // depend on its lifetime.
        Analytics::AnalyticsWorker::Instance().Post(
            [eventName, parameters] { FirebaseManager::LogEvent(eventName, parameters); });
        return;
    }
    FirebaseManager::LogEvent(eventName, parameters);
}

void FirebaseAnalyticsServiceImplementor::SendEvent(const std::string& eventName,
                                                    const EventParameters& parameters) {
    // Rebuilt as a FirebaseParameters list, which also makes the call below choose the other
    // overload instead of this one again.
    FirebaseParameters values;
    values.reserve(parameters.size());
    for (const auto& [name, value] : parameters)
        values.emplace_back(name, value);
    SendEvent(eventName, values);
}

void FirebaseAnalyticsServiceImplementor::SendConversionEvent(const std::string& eventName,
                                                              const ConversionParameters& parameters) {
    SendEvent(eventName, FirebaseParameters(parameters.begin(), parameters.end()));
}

void FirebaseAnalyticsServiceImplementor::SendImpressionEvent(const std::string& eventName,
                                                              const std::string& impressionJsonData,
                                                              const std::string& adIdentifier, float revenue,
                                                              const std::string& sessionId) {
    // Sent before the tracker is checked, so the impression is reported even when no milestones
    // can be counted. The currency is an explicit std::string because, under the older conversion
    // rules of std::variant, a bare literal would pick the bool alternative.
    SendEvent(eventName, FirebaseParameters{{"unit_id", adIdentifier},
                                            {"session_id", sessionId},
                                            {"value", General::Abstraction::FloatValue(revenue)},
                                            {"currency", std::string("USD")}});
    // Used for the revenue tracker alone and not part of the event. Unreadable JSON gives an empty
    // code, and the revenue still counts.
    const std::string countryCode = CountryCodeOf(impressionJsonData);
    CustomDebug::Log("Ad Revenue Tracker: impression with country code " + countryCode + ", revenue " +
                     Orvo::Format("{0}", revenue));
    if (!adRevenueTracker) {
        CustomDebug::Log("[FirebaseAnalyticsServiceImplementor] adRevenueTracker not initialized");
        return;
    }
    // The tracker runs its step later and can be shared outside through RevenueTracker, so the
    // callback may come after this object is gone and has to check the flag before using it.
    std::weak_ptr<bool> weakAlive = alive;
    adRevenueTracker->AddRevenue(
        revenue, countryCode, [this, weakAlive](const std::string& countryGroup, float reachedRevenue) {
            if (auto living = weakAlive.lock(); !living || !*living)
                return;
            const std::string name = MilestoneEventName(countryGroup, reachedRevenue);
            CustomDebug::Log("Ad Revenue Tracker: send event " + name);
            // The name already carries group and threshold, so no parameters are needed. The typed
            // empty list selects the FirebaseParameters overload.
            SendEvent(name, FirebaseParameters{});
        });
}

void FirebaseAnalyticsServiceImplementor::SetUserProperty(const std::string& propertyName,
                                                          const std::string& propertyValue) {
    FirebaseManager::SetUserProperty(propertyName, propertyValue);
}

void FirebaseAnalyticsServiceImplementor::SetDeviceId(const std::string& userId) {
    // Kept in every case, so an id set before the facade is up is sent by the start report; of
    // several early ids the last one wins.
    savedDeviceId = userId;
    if (isInitialized)
        FirebaseManager::SetUserId(userId);
}

// Follows the same pattern as the device id: saved first, then applied at once if the facade is
// up, or else by the start report.
void FirebaseAnalyticsServiceImplementor::SetInstallData(const InstallData& data) {
    savedInstallData = data;
    if (isInitialized)
        ApplyInstallData();
}

float FirebaseAnalyticsServiceImplementor::GetRemoteSettingsFloat(const std::string& key) const {
    return FirebaseManager::GetRemoteSettingsFloat(key);
}
int FirebaseAnalyticsServiceImplementor::GetRemoteSettingsInt(const std::string& key) const {
    return FirebaseManager::GetRemoteSettingsInt(key);
}
bool FirebaseAnalyticsServiceImplementor::GetRemoteSettingsBool(const std::string& key) const {
    return FirebaseManager::GetRemoteSettingsBool(key);
}
std::string FirebaseAnalyticsServiceImplementor::GetRemoteSettingsString(const std::string& key) const {
    return FirebaseManager::GetRemoteSettingsString(key);
}

// This call and the sign-in, user data, crash and instance id calls below use only the static
// facade, so they need no instance and do not look at isInitialized.
bool FirebaseAnalyticsServiceImplementor::IsLoggedIn() {
    return FirebaseManager::IsLoggedIn();
}
void FirebaseAnalyticsServiceImplementor::SignIn(const std::string& token,
                                                 std::function<void(bool)> callback) {
    FirebaseManager::SignIn(token, std::move(callback));
}
void FirebaseAnalyticsServiceImplementor::SetUserData(const std::string& data,
                                                      std::function<void(bool)> callback) {
    FirebaseManager::SetUserData(data, std::move(callback));
}
void FirebaseAnalyticsServiceImplementor::GetUserData(std::function<void(const std::string&)> callback) {
    FirebaseManager::GetUserData(std::move(callback));
}
void FirebaseAnalyticsServiceImplementor::SetCrashlyticsUserMetadata(const std::string& dataKey,
                                                                     const std::string& dataValue) {
    FirebaseManager::SetCrashlyticsUserMetadata(dataKey, dataValue);
}
void FirebaseAnalyticsServiceImplementor::SetCrashlyticsUserId(const std::string& userId) {
    FirebaseManager::SetCrashlyticsUserId(userId);
}
void FirebaseAnalyticsServiceImplementor::LogException(const std::exception& exception) {
    FirebaseManager::LogException(exception);
}
void FirebaseAnalyticsServiceImplementor::FetchInstanceId(std::function<void(const std::string&)> callback) {
    FirebaseManager::FetchInstanceId(std::move(callback));
}

} // namespace Modules::Firebase
