#pragma once

#include "engine/base/Delegate.h"
#include "framework/analytics/Firebase/FirebaseModules.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Modules::Firebase {

// The facade over the Firebase features: one module per feature contract, started in groups of equal
// priority (highest first) once a consent decision has been given, every call forwarded to its feature's
// module (a feature without a module answers nothing). Main thread.
class FirebaseManager {
public:
    using ModuleEntry = std::pair<std::type_index, std::shared_ptr<IFirebaseModule>>;

    // All module groups have started.
    static Orvo::MulticastDelegate<>& OnInitialize();
    // Each remote-config fetch result, re-raised from the remote-config module.
    static Orvo::MulticastDelegate<bool>& OnRemoteConfigFetched();

    static std::string GetVendorId() { return "229"; }
    static void SetUserConsent(bool isConsentAvailable);
    // Before any consent decision: logs the error and quits the application. `settings` null: events and
    // properties are dropped (the analytics module is swapped for its attribution-only form when one is set).
    static void Initialize(const NxFirebaseSettings* settings);

    static void LogEvent(const std::string& eventName, const FirebaseParameters& parameters);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetUserId(const std::string& userId);
    static bool IsLoggedIn();
    static void SignIn(const std::string& token, std::function<void(bool)> callback);
    static bool IsRemoteConfigFetched();
    static float GetRemoteSettingsFloat(const std::string& key);
    static int GetRemoteSettingsInt(const std::string& key);
    static bool GetRemoteSettingsBool(const std::string& key);
    static std::string GetRemoteSettingsString(const std::string& key);
    static void SetUserData(const std::string& data, std::function<void(bool)> callback);
    static void GetUserData(std::function<void(const std::string&)> callback);
    static void SetCrashlyticsUserMetadata(const std::string& dataKey, const std::string& dataValue);
    static void SetCrashlyticsUserId(const std::string& userId);
    static void LogException(const std::exception& exception);
    static void Log(const std::string& msg);
    static void FetchInstanceId(std::function<void(const std::string&)> callback);
    static void SubscribeToMessages(const Orvo::Delegate<void(const std::string&)>& callback);
    static void UnsubscribeFromMessages(const Orvo::Delegate<void(const std::string&)>& callback);

    // The module registry, in registration order. The initialisation and remote-config modules are there
    // from the start; the modules of the other features join through SetModule.
    static const std::vector<ModuleEntry>& FirebaseModules();
    // Puts `module` under contract T, in place of the one there, or last.
    template <class T>
    static void SetModule(std::shared_ptr<T> module) {
        SetModule(std::type_index(typeid(T)), std::move(module));
    }
    // What replaces the analytics module when Initialize gets no settings.
    static void SetAnalyticsAttribution(std::shared_ptr<IFirebaseAnalytics> module);

private:
    template <class T>
    static std::shared_ptr<T> GetModule() {
        for (const ModuleEntry& entry : FirebaseModules())
            if (entry.first == std::type_index(typeid(T)))
                return std::dynamic_pointer_cast<T>(entry.second);
        return nullptr;
    }
    static void SetModule(std::type_index contract, std::shared_ptr<IFirebaseModule> module);
    static void StartGroup(std::shared_ptr<std::vector<std::shared_ptr<IFirebaseModule>>> modules,
                           size_t index, const NxFirebaseSettings* settings, unsigned generation);
};

} // namespace Modules::Firebase
