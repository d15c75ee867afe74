#pragma once

#include "framework/analytics/Firebase/FirebaseModules.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Orvo {
class RemoteConfigStandIn;
}

namespace Modules::Firebase {

// Remote config: defaults from the settings asset, a fetch with the cache expiration, activation, then
// OnRemoteConfigFetch(whether the fetch succeeded) on the main thread. The module group does not wait for the
// fetch. Typed reads answer from the activated values, else the defaults, else 0, 0, false or "".
class FirebaseRemoteConfigImplementation : public IFirebaseRemoteConfig {
public:
    FirebaseRemoteConfigImplementation();
    explicit FirebaseRemoteConfigImplementation(Orvo::RemoteConfigStandIn& sdk);
    ~FirebaseRemoteConfigImplementation() override;

    int InitializationPriority() const override { return 0; }
    General::Task Initialize(const NxFirebaseSettings* settings) override;

    Orvo::MulticastDelegate<bool>& OnRemoteConfigFetch() override { return onRemoteConfigFetch; }
    bool IsDataFetched() const override { return isDataFetched; }
    int64_t CacheExpiration() const { return cacheExpiration; }

    float GetRemoteSettingsFloat(const std::string& key) const override;
    int GetRemoteSettingsInt(const std::string& key) const override;
    bool GetRemoteSettingsBool(const std::string& key) const override;
    std::string GetRemoteSettingsString(const std::string& key) const override;

private:
    Orvo::RemoteConfigStandIn* sdk;
    Orvo::MulticastDelegate<bool> onRemoteConfigFetch;
    int64_t cacheExpiration = 3600;
    std::atomic<bool> isDataFetched{false};
    // Cleared on destruction so a fetch still on its way does not reach a gone module.
    std::shared_ptr<FirebaseRemoteConfigImplementation*> self;
};

// Stand-in module where remote config is switched off: reports a failed fetch at once and answers defaults
// of nothing.
class FirebaseRemoteConfigDummy : public IFirebaseRemoteConfig {
public:
    int InitializationPriority() const override { return 0; }
    General::Task Initialize(const NxFirebaseSettings* settings) override;
    Orvo::MulticastDelegate<bool>& OnRemoteConfigFetch() override { return onRemoteConfigFetch; }
    bool IsDataFetched() const override { return false; }
    float GetRemoteSettingsFloat(const std::string&) const override { return 0.0f; }
    int GetRemoteSettingsInt(const std::string&) const override { return 0; }
    bool GetRemoteSettingsBool(const std::string&) const override { return false; }
    std::string GetRemoteSettingsString(const std::string&) const override { return {}; }

private:
    Orvo::MulticastDelegate<bool> onRemoteConfigFetch;
};

} // namespace Modules::Firebase
