/*
 * Keeps the process-wide state around the mediation SDK: an optional settings record, the user's
 * consent flag and a table of consent receivers by class name. Install fills the table and routes
 * the SDK's delayed callbacks through the Scheduler. A consent decision reaches a wrapper by
 * looking up its name and calling the receiver found; for the mediation SDK that call ends in the
 * atomic flag kept here. MaxUtils stands apart and turns the data of one advert into a JSON
 * revenue record.
 */
#include "framework/advertising/Max/NxMaxManager.h"

#include "engine/json/Json.h"
#include "framework/analytics/Adjust/NxAdjustManager.h"
#include "framework/analytics/Firebase/FirebaseManager.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Scheduling/Scheduler.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <mutex>

namespace Modules::Max {

using General::CustomDebug;

const std::vector<std::string>& NxMaxSettings::DefaultAdapters() {
    static const std::vector<std::string> adapters = {
        "ByteDanceAdapter",       "FacebookAdapter",  "FyberAdapter",   "GoogleAdapter",
        "IronSourceAdapter",      "MintegralAdapter", "OrvoAdsAdapter", "VungleAdapter",
        "GoogleAdManagerAdapter", "HyprMXAdapter",    "InMobiAdapter",  "OguryPresageAdapter",
        "BidMachineAdapter",      "VerveAdapter"};
    return adapters;
}

// Returns a reference to the pointer itself, so assigning through it installs or replaces the
// settings. It is null until then.
std::shared_ptr<NxMaxSettings>& NxMaxSettings::Instance() {
    static std::shared_ptr<NxMaxSettings> settings;
    return settings;
}

bool NxMaxSettings::IsAdapterEnabled(const std::string& adapterName) {
    // The local copy shares ownership, so the list taken by reference below stays valid while it
    // is searched. With no settings set, even the default adapters count as disabled.
    auto settings = Instance();
    if (!settings)
        return false;
    const auto& list = settings->EnabledAdapters();
    return std::find(list.begin(), list.end(), adapterName) != list.end();
}

namespace {
// Guards the receiver map; Register, Unregister and Find hold it for their whole body, and new
// code that touches Receivers() must do the same.
std::mutex receiversLock;
std::map<std::string, std::shared_ptr<IConsentReceiver>>& Receivers() {
    static std::map<std::string, std::shared_ptr<IConsentReceiver>> receivers;
    return receivers;
}
// False until the first SetUserConsent call. It is atomic so that reads need no lock, whichever
// thread they come from.
std::atomic<bool> hasUserConsent{false};

// Bridges the virtual interface to the manager's static setter, so the table can hold it beside
// the analytics facades.
struct MaxConsentReceiver : IConsentReceiver {
    std::string GetVendorId() const override { return {}; }
    void SetUserConsent(bool value) override { NxMaxManager::SetUserConsent(value); }
};

// The analytics facades' two static operations, as the privacy service asks every receiver.
template <class Facade>
struct FacadeConsentReceiver : IConsentReceiver {
    std::string GetVendorId() const override { return Facade::GetVendorId(); }
    void SetUserConsent(bool value) override { Facade::SetUserConsent(value); }
};
} // namespace

void ConsentReceivers::Register(const std::string& className, std::shared_ptr<IConsentReceiver> receiver) {
    std::lock_guard lock(receiversLock);
    // A second registration under the same name replaces the first.
    Receivers()[className] = std::move(receiver);
}

void ConsentReceivers::Unregister(const std::string& className) {
    std::lock_guard lock(receiversLock);
    Receivers().erase(className);
}

// Gives back a shared copy, or null for an unknown name. The receiver therefore outlives a later
// Unregister while the caller uses it, and its methods run with the lock already released.
std::shared_ptr<IConsentReceiver> ConsentReceivers::Find(const std::string& className) {
    std::lock_guard lock(receiversLock);
    auto found = Receivers().find(className);
    return found == Receivers().end() ? nullptr : found->second;
}

bool NxMaxManager::HasUserConsent() {
    return hasUserConsent.load();
}

void NxMaxManager::SetUserConsent(bool isConsentAvailable) {
    CustomDebug::Log(std::string("[SetUserConsent] NxMaxManager isConsentAvailable: ") +
                     (isConsentAvailable ? "True" : "False"));
    hasUserConsent = isConsentAvailable;
}

void NxMaxManager::ShowMediationDebugger() {
    CustomDebug::Log("[max.ads] mediation debugger opened");
}

void NxMaxManager::Install() {
    // Overwrites any earlier entry, unlike the two facades below, so a repeated Install still
    // leaves one entry per name.
    ConsentReceivers::Register(ClassName, std::make_shared<MaxConsentReceiver>());
    // Tests may have put recorders under these names; only an empty slot gets the real facade.
    if (!ConsentReceivers::Find("Modules.Firebase.FirebaseManager"))
        ConsentReceivers::Register("Modules.Firebase.FirebaseManager",
                                   std::make_shared<FacadeConsentReceiver<Firebase::FirebaseManager>>());
    if (!ConsentReceivers::Find("Modules.Adjust.NxAdjustManager"))
        ConsentReceivers::Register("Modules.Adjust.NxAdjustManager",
                                   std::make_shared<FacadeConsentReceiver<Adjust::NxAdjustManager>>());
    // The SDK keeps real time: a popup that pauses the game must not hold its loads and adverts.
    Orvo::AdMediationStandIn::Instance().SetDispatcher([](float delay, std::function<void()> call) {
        // Its address identifies the scheduled calls to the scheduler; the value is not read.
        static int target;
        General::Scheduler::Instance().CallMethodWithDelay(
            &target, [call] { call(); }, delay, true);
    });
}

namespace {
// Empty until MaxUtils::Initialize runs, so a revenue record built before that has an empty
// "app_version".
std::string& AppVersion() {
    static std::string version;
    return version;
}
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}
} // namespace

void MaxUtils::Initialize() {
    AppVersion() = "0.1.0";
}

std::string MaxUtils::GetRevenueInfo(AdModule adModule, const Orvo::AdMediationStandIn::AdInfo& info) {
    // Shortest round-trip form, independent of the locale: always a point.
    char revenue[64];
    auto written = std::to_chars(revenue, revenue + sizeof revenue, info.revenue);
    // to_chars writes no terminating zero, so the string is built from the start of the buffer and
    // the end pointer it returned. A revenue of 0.0125 gives the text 0.0125.
    std::string r(revenue, written.ptr);
    // The array order is the member order of the output. The loop quotes every value, so the
    // revenue is a JSON string, not a number.
    const std::pair<const char*, std::string> members[] = {
        {"ad_format", Advertising::ToString(adModule)},
        {"country_code", Orvo::AdMediationStandIn::Instance().configuration.countryCode},
        {"id", info.creativeIdentifier},
        {"max_ad_unit_id", info.adUnitId},
        {"network_name", info.networkName},
        {"revenue", r},
        {"placement", info.placement},
        {"network_placement", info.networkPlacement},
        {"app_version", AppVersion()},
        {"user_segment", ""},
        {"waterfall_info_name", "default"},
        {"waterfall_info_test_name", ""}};
    std::string json = "{";
    for (const auto& [key, value] : members) {
        // More than the opening brace is present once a member has been written, so the first
        // member gets no comma before it.
        if (json.size() > 1)
            json += ",";
        json += Quote(key) + ":" + Quote(value);
    }
    return json + "}";
}

} // namespace Modules::Max
