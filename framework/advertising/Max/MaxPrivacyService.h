#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/Abstraction/AbTestPopupData.h"
#include "framework/core/Abstraction/IAtTrackingManager.h"
#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/Abstraction/IPrivacyManager.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"
#include "platform/desktop/sdk/AdMediationStandIn.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Modules::Max {

enum class UserAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
enum class PrivacyPluginResponse { None = 0, AppInitializationAvailable = 1 };
using ConsentFlowUserGeography = Orvo::AdMediationStandIn::ConsentFlowUserGeography;

// Tracking authorisation: on this platform the status is NotDetermined at once and no prompt is shown.
class AtTrackingManager : public General::Abstraction::IAtTrackingManager,
                          public General::Abstraction::IInitializableService {
public:
    using QueueService = General::InitQueueService<-101, General::Abstraction::IAtTrackingManager>;
    AtTrackingManager() = default;
    ~AtTrackingManager() override;

    static Orvo::MulticastDelegate<UserAuthorizationStatus>& OnAuthorizationRequestDone();
    static Orvo::MulticastDelegate<UserAuthorizationStatus>& OnAuthorizationStatusChange();

    UserAuthorizationStatus AuthorizationStatus() const {
        return currentUserAuthorizationStatus.value_or(UserAuthorizationStatus::NotDetermined);
    }
    bool IsIDFAAvailable() const { return AuthorizationStatus() == UserAuthorizationStatus::Authorized; }
    void InitializeService(General::ServiceLocator::IServiceContainer& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;
    void Initialize(std::function<void()> onCompleteCallback);
    void RequestTrackingAuthorization() {}
    // The container's tracking manager; without one, the warning "Services.AtTrackingManager is null." and
    // an own instance made on first use.
    static std::shared_ptr<General::Abstraction::IAtTrackingManager> Instance();
    // The A/B service's popup record once started; a default one before. No reader on this platform.
    const std::shared_ptr<General::Abstraction::AbTestPopupData>& PopupData() const {
        return abTestPopupData;
    }

private:
    void SetStatus(UserAuthorizationStatus status);
    std::shared_ptr<General::Abstraction::AbTestPopupData> abTestPopupData =
        std::make_shared<General::Abstraction::AbTestPopupData>();
    Orvo::MulticastDelegate<UserAuthorizationStatus>::Handler requestHandler;
    std::optional<UserAuthorizationStatus> currentUserAuthorizationStatus;
};

// Starts the mediation SDK, learns the user's consent region, shows the consent window on the first start in
// that region, and hands every consent receiver its decision before the start-up queue goes on.
class MaxPrivacyService : public General::Abstraction::IPrivacyManager,
                          public General::Abstraction::IInitializableService {
public:
    using QueueService = General::InitQueueService<-150, General::Abstraction::IPrivacyManager>;
    static constexpr const char* FirstCmpPopupShownKey = "[max] isFirstCmpPopupShown";

    MaxPrivacyService();
    ~MaxPrivacyService() override;

    void InitializeService(General::ServiceLocator::IServiceContainer& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;
    void ShowCmpWindow(std::function<void(bool)> onCompleteSuccess);
    void ShowCmpWindowFromSettings(std::function<void(bool)> onCompleteSuccess);
    void ShowMediationDebugger();
    void LogVendorConsentStatus(int vendorId);
    // Without override, each receiver gets the consent recorded for its vendor.
    void SetUserConsent(bool overrideConsent);

    ConsentFlowUserGeography UserGeography() const { return geography; }
    bool NeedToShowCMPWindowOnStart() const;
    bool IsCmpAvailableForUser() const { return geography == ConsentFlowUserGeography::Gdpr; }
    // The engine's own analytics stay off from the application's load until consent is settled.
    static void SwitchEngineAnalyticsOffUntilConsent();
    static bool IsFirstCmpPopupShown();
    static void SetIsFirstCmpPopupShown(bool value);

private:
    void Start(std::function<void(PrivacyPluginResponse)> callback);
    void OnSdkInitialized(const Orvo::AdMediationStandIn::Configuration& configuration);
    void OnCmpClosed(const std::optional<std::string>& error);
    void SettleConsent(bool overrideConsent);
    void OnMain(std::function<void()> call);

    ConsentFlowUserGeography geography = ConsentFlowUserGeography::Unknown;
    std::function<void(PrivacyPluginResponse)> onInitCallback;
    std::function<void(bool)> onCmpCallback;
    bool isUserConsentAvailable = false;
    bool isShowingFromSettings = false;
    bool isUserConsentGranted = false;
    Orvo::MulticastDelegate<UserAuthorizationStatus>::Handler statusHandler;
};

} // namespace Modules::Max
