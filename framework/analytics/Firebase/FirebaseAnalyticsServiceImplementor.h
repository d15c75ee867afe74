#pragma once

#include "framework/analytics/Firebase/AdRevenueTracker.h"
#include "framework/analytics/Firebase/FirebaseModules.h"
#include "framework/core/Abstraction/IAnalyticsService.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Modules::Firebase {

struct NxFirebaseSettings;

using General::Abstraction::ConversionParameters;
using General::Abstraction::EventParameters;
using General::Abstraction::InstallData;

// The Firebase analytics back end: starts the Firebase facade, hands it the install data and device id once
// it is up, sends events on the analytics worker (or at once when asynchronous work is off), turns ad
// impressions into events and feeds the revenue milestones. Calls come from the main thread.
class FirebaseAnalyticsServiceImplementor : public General::Abstraction::IAnalyticsService {
public:
    static constexpr const char* InstallUidKey = "kc_uid";
    static constexpr const char* InstallDateKey = "kc_install_date";

    // `firebaseSettings` may be null: the facade then drops events and properties.
    explicit FirebaseAnalyticsServiceImplementor(std::shared_ptr<const NxFirebaseSettings> firebaseSettings);
    ~FirebaseAnalyticsServiceImplementor() override;

    InitializedEvent& OnServiceInitialized() override { return onServiceInitialized; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    bool IsAsyncWorkAvailable() const override { return isAsyncWorkAvailable; }
    void SetIsAsyncWorkAvailable(bool value) { isAsyncWorkAvailable = value; }

    void PreInitialize() override {}
    void SetUserConsent(bool isConsentAvailable) override;
    void Initialize() override;

    void SendEvent(const std::string& eventName, const EventParameters& parameters) override;
    // The text-to-value form, as it goes to the facade.
    void SendEvent(const std::string& eventName, const FirebaseParameters& parameters);
    void SendConversionEvent(const std::string& eventName, const ConversionParameters& parameters) override;
    void SendImpressionEvent(const std::string& eventName, const std::string& impressionJsonData,
                             const std::string& adIdentifier, float revenue,
                             const std::string& sessionId) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetScreenName(const std::string&, const std::string&) {}
    void SetDeviceId(const std::string& userId) override;
    void SetInstallData(const InstallData& data) override;

    float GetRemoteSettingsFloat(const std::string& key) const;
    int GetRemoteSettingsInt(const std::string& key) const;
    bool GetRemoteSettingsBool(const std::string& key) const;
    std::string GetRemoteSettingsString(const std::string& key) const;

    static bool IsLoggedIn();
    static void SignIn(const std::string& token, std::function<void(bool)> callback);
    static void SetUserData(const std::string& data, std::function<void(bool)> callback);
    static void GetUserData(std::function<void(const std::string&)> callback);
    static void SetCrashlyticsUserMetadata(const std::string& dataKey, const std::string& dataValue);
    static void SetCrashlyticsUserId(const std::string& userId);
    static void LogException(const std::exception& exception);
    static void FetchInstanceId(std::function<void(const std::string&)> callback);

    bool IsInitialized() const { return isInitialized; }
    std::shared_ptr<AdRevenueTracker> RevenueTracker() const { return adRevenueTracker; }
    // A tracker on other A/B data than the service's.
    void SetRevenueTracker(std::shared_ptr<AdRevenueTracker> tracker) {
        adRevenueTracker = std::move(tracker);
    }

private:
    void FirebaseManager_OnInitialize();
    void ApplyInstallData();

    InitializedEvent onServiceInitialized;
    std::shared_ptr<const NxFirebaseSettings> settings;
    std::atomic<bool> isInitialized{false};
    std::optional<std::string> savedDeviceId;
    std::optional<InstallData> savedInstallData;
    std::shared_ptr<AdRevenueTracker> adRevenueTracker;
    std::atomic<bool> isAsyncWorkAvailable{true};
    Orvo::Delegate<void()> initializeHandler;
    // Lets a facade report that arrives after this back end is gone do nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Modules::Firebase
