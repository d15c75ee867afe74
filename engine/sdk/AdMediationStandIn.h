#pragma once

#include "engine/base/Delegate.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Orvo {

class Engine;

// The ad mediation SDK of the desktop build. It starts with an SDK key and answers a configuration; the
// consent window is answered by a setting (or by the test); banners, interstitials and rewarded videos per ad
// unit follow a scenario (load delay, fill or fail, network, revenue). Callbacks are handed to the dispatcher
// the framework installs, which runs them on the main thread; without one they run at once.
// Main thread only.
class AdMediationStandIn {
public:
    enum class ConsentFlowUserGeography { Unknown = 0, Gdpr = 1, Other = 2 };
    struct Configuration {
        ConsentFlowUserGeography geography = ConsentFlowUserGeography::Gdpr;
        std::string countryCode = "DE";
    };
    struct Scenario {
        float loadDelay = 0.5f;
        bool fill = true;
        std::string networkName = "StandInNetwork";
        double revenue = 0.00125;
        std::string loadFailureMessage = "No fill";
    };
    // How the consent window closes when nobody clicks: without error, and each vendor's recorded answer.
    struct ConsentAnswer {
        bool closesWithError = false;
        std::map<int, bool> vendorConsent;
        bool defaultVendorConsent = true;
    };
    struct AdInfo {
        std::string adUnitId, networkName, placement, networkPlacement, creativeIdentifier;
        double revenue = 0.0;
    };
    enum class Format { Banner, Interstitial, Rewarded };
    using Dispatcher = std::function<void(float delay, std::function<void()>)>;

    static AdMediationStandIn& Instance();

    // Tuning; tests set these before the SDK starts.
    Configuration configuration;
    Scenario defaultScenario;
    std::map<std::string, Scenario> scenarios; // per ad unit
    ConsentAnswer consentAnswer;
    // With an engine the window is a modal over the game (Accept / Refuse buttons) drawn in that engine, and
    // waits for the player; without one (headless) `consentAnswer` closes it at once. Cleared by whoever set
    // it before that engine goes.
    Engine* consentWindowEngine = nullptr;

    void SetDispatcher(Dispatcher dispatcher) { this->dispatcher = std::move(dispatcher); }

    void SetSdkKey(std::string key) { sdkKey = std::move(key); }
    // Answers the configuration after a frame; an empty key never starts.
    void InitializeSdk(std::function<void(const Configuration&)> onInitialized);
    bool IsInitialized() const { return initialized; }
    void SetHasUserConsent(bool value) { hasUserConsent = value; }
    bool HasUserConsent() const { return hasUserConsent; }

    bool HasSupportedCmp() const { return true; }
    // The consent window; closes as `consentAnswer` says. `error` is empty when it closed without error.
    void ShowCmpForExistingUser(std::function<void(std::optional<std::string> error)> onClosed);
    // The answer the window recorded for a vendor; none before the window was closed once.
    std::optional<bool> GetAdditionalConsentStatus(int vendorId) const;
    int CmpWindowsShown() const { return cmpShown; }
    bool IsConsentWindowOpen() const { return consentWindow != nullptr; }
    // What the player's button does: every vendor accepted or refused, and the window closes.
    void AnswerConsentWindow(bool accepted);

    void LoadAd(Format format, const std::string& adUnitId);
    void ShowAd(Format format, const std::string& adUnitId, const std::string& placement);
    void HideBanner(const std::string& adUnitId);
    bool IsShowing(const std::string& adUnitId) const;

    // Test controls on the advert on screen.
    void Close(const std::string& adUnitId);
    void Reward(const std::string& adUnitId);
    void Click(const std::string& adUnitId);
    void FailDisplay(const std::string& adUnitId);

    struct Callbacks {
        MulticastDelegate<std::string, AdInfo> OnLoaded;
        MulticastDelegate<std::string, std::string> OnLoadFailed; // unit, message + " Info: " + details
        MulticastDelegate<std::string, AdInfo> OnDisplayed;
        MulticastDelegate<std::string, std::string> OnDisplayFailed;
        MulticastDelegate<std::string, AdInfo> OnHidden;
        MulticastDelegate<std::string, AdInfo> OnClicked;
        MulticastDelegate<std::string, AdInfo> OnRevenuePaid;
        MulticastDelegate<std::string, AdInfo> OnRewardReceived;
    };
    Callbacks& CallbacksOf(Format format) { return callbacks[static_cast<int>(format)]; }

private:
    struct Unit {
        Format format = Format::Interstitial;
        bool loaded = false;
        bool showing = false;
        AdInfo info;
    };
    void Deliver(float delay, std::function<void()> call);
    const Scenario& ScenarioOf(const std::string& adUnitId) const;

    void CloseConsentWindow(std::optional<std::string> error);

    Dispatcher dispatcher;
    class SceneObject* consentWindow = nullptr;
    std::function<void(std::optional<std::string>)> onConsentClosed;
    std::string sdkKey;
    bool initialized = false;
    bool hasUserConsent = false;
    int cmpShown = 0;
    bool consentRecorded = false;
    std::map<std::string, Unit> units;
    Callbacks callbacks[3];
};

} // namespace Orvo
