/*
 * Loads remote settings in the background and converts their text to the type a caller asks for.
 * Initialize hands defaults to the SDK, then chains fetch, activate and a status check, the last
 * of which updates isDataFetched and raises the fetch event. The getters read from the SDK on each
 * call and fall back to zero, false or empty text when a value is absent or cannot be converted.
 */
#include "framework/analytics/Firebase/FirebaseRemoteConfigImplementation.h"

#include "framework/analytics/Firebase/NxFirebaseSettings.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "platform/desktop/sdk/RemoteConfigStandIn.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

namespace Modules::Firebase {

using General::CustomDebug;

namespace {
// Groups the main-thread continuations for the scheduler (an empty target is never called).
const int remoteConfigTarget = 0;
} // namespace

namespace {

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Accepts a number only if it fills the whole trimmed text: " 1.5 " gives 1.5, while "1.5x" gives
// nothing. The finite check rejects "inf", "nan" and values too large for a double.
std::optional<double> AsDouble(const std::string& text) {
    std::string trimmed = Trimmed(text);
    if (trimmed.empty())
        return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(trimmed.c_str(), &end);
    if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Integer parsing comes first because a double cannot hold every 64-bit value exactly. Other forms
// go through AsDouble: "3.7" gives 3 and "-3.7" gives -3. The 9.2e18 limits lie just inside the
// int64_t range, so the cast cannot overflow.
std::optional<int64_t> AsLong(const std::string& text) {
    std::string trimmed = Trimmed(text);
    int64_t value = 0;
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error == std::errc() && end == trimmed.data() + trimmed.size() && !trimmed.empty())
        return value;
    // "3.0" is still a whole number to the service; a fraction is cut.
    if (std::optional<double> number = AsDouble(text); number && *number >= -9.2e18 && *number <= 9.2e18)
        return static_cast<int64_t>(*number);
    return std::nullopt;
}

} // namespace

FirebaseRemoteConfigImplementation::FirebaseRemoteConfigImplementation()
    : FirebaseRemoteConfigImplementation(Orvo::RemoteConfigStandIn::Default()) {}

// `self` is a shared cell holding this object's address. Callbacks keep a weak pointer to it, so
// they can tell whether the module still exists without keeping it alive.
FirebaseRemoteConfigImplementation::FirebaseRemoteConfigImplementation(Orvo::RemoteConfigStandIn& sdk)
    : sdk(&sdk), self(std::make_shared<FirebaseRemoteConfigImplementation*>(this)) {}

FirebaseRemoteConfigImplementation::~FirebaseRemoteConfigImplementation() {
    *self = nullptr;
}

General::Task FirebaseRemoteConfigImplementation::Initialize(const NxFirebaseSettings* settings) {
    if (settings) {
        std::map<std::string, std::string> defaults;
        for (const DefaultValueStruct& entry : settings->DefaultValues()) {
            // emplace leaves an existing key untouched, which is why the first value wins.
            if (!defaults.emplace(entry.key, entry.value).second)
                CustomDebug::LogError("Remote config default \"" + entry.key +
                                      "\" is given twice; the first counts");
        }
        sdk->SetDefaults(std::move(defaults));
        cacheExpiration = settings->CacheExpiration();
    }
    // Copied to a local so that the callbacks capture the service pointer and not `this`, which
    // may be gone when they run.
    Orvo::RemoteConfigStandIn* service = sdk;
    std::weak_ptr<FirebaseRemoteConfigImplementation*> module = self;
    // Each step continues on the main thread, where the module's state lives; the steps come back from the
    // stand-in's worker, so one that comes after the scheduler is gone (shutdown) is dropped.
    service->Fetch(cacheExpiration, [service, module](bool) {
        // The fetch result is ignored and activation follows either way; success is judged at the
        // end from LastFetchStatus.
        General::Scheduler::PostFromAnyThread(&remoteConfigTarget, [service, module] {
            service->Activate([service, module](bool) {
                General::Scheduler::PostFromAnyThread(&remoteConfigTarget, [service, module] {
                    // Nothing of the module may be touched before this check, as it can be
                    // destroyed while the steps are in flight.
                    auto alive = module.lock();
                    if (!alive || !*alive)
                        return;
                    FirebaseRemoteConfigImplementation& config = **alive;
                    // Set before the event is raised, so a listener that asks IsDataFetched sees
                    // the new state.
                    config.isDataFetched =
                        service->LastFetchStatus() == Orvo::RemoteConfigStandIn::FetchStatus::Success;
                    config.onRemoteConfigFetch(config.isDataFetched.load());
                });
            });
        });
    });
    // The task is already complete, so start-up does not wait for the network; OnInitialize can
    // come before the fetch result.
    return General::Task::CompletedTask();
}

float FirebaseRemoteConfigImplementation::GetRemoteSettingsFloat(const std::string& key) const {
    std::optional<std::string> value = sdk->GetValue(key);
    std::optional<double> number = value ? AsDouble(*value) : std::nullopt;
    return number ? static_cast<float>(*number) : 0.0f;
}

int FirebaseRemoteConfigImplementation::GetRemoteSettingsInt(const std::string& key) const {
    std::optional<std::string> value = sdk->GetValue(key);
    std::optional<int64_t> number = value ? AsLong(*value) : std::nullopt;
    // Keeps the low 32 bits and does not clamp: 4294967297 becomes 1, and 3000000000 becomes
    // -1294967296.
    return number ? static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(*number))) : 0;
}

bool FirebaseRemoteConfigImplementation::GetRemoteSettingsBool(const std::string& key) const {
    std::optional<std::string> value = sdk->GetValue(key);
    if (!value)
        return false;
    std::string text = Trimmed(*value);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    // Any other text is false, so " Yes " counts as true but "2" does not.
    return text == "true" || text == "1" || text == "yes" || text == "y" || text == "on";
}

std::string FirebaseRemoteConfigImplementation::GetRemoteSettingsString(const std::string& key) const {
    return sdk->GetValue(key).value_or(std::string());
}

General::Task FirebaseRemoteConfigDummy::Initialize(const NxFirebaseSettings*) {
    // Raised before returning, so listeners learn at once that no remote data will come; one
    // attached later misses it.
    onRemoteConfigFetch(false);
    return General::Task::CompletedTask();
}

} // namespace Modules::Firebase
