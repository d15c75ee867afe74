#pragma once

#include "engine/base/Delegate.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
        // Real-time seconds a full-screen advert plays before it ends by itself (a rewarded video then
        // rewards before it closes).
        float showDuration = 5.0f;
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
    mutable ConsentAnswer consentAnswer;
    // With an engine the window is a modal over the game (Accept / Refuse buttons) drawn in that engine, and
    // waits for the player; without one (headless) `consentAnswer` closes it at once. Cleared by whoever set
    // it before that engine goes.
    Engine* consentWindowEngine = nullptr;
    // Tests that drive full-screen adverts through the test controls keep them open until told.
    bool holdFullScreenAdverts = false;
    // With an engine a full-screen advert is a window over the game with a countdown and a Close control
    // (closing early skips the reward); without one (headless) it plays to its end at once. Set to none
    // before that engine goes.
    void SetAdvertWindowEngine(Engine* engine);
    bool IsAdvertWindowOpen() const { return advertWindow != nullptr; }
    // Seconds left on the advert window's countdown, 0 without a window.
    float AdvertWindowRemaining() const;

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
    // The answer the window recorded for a vendor; none before the window was closed once. The answers are
    // kept in the stored settings (key "[cmp] consentAnswers"), as the device's consent platform keeps them,
    // so a later start reads the same answers without showing the window again.
    std::optional<bool> GetAdditionalConsentStatus(int vendorId) const;
    static constexpr const char* ConsentAnswersKey = "[cmp] consentAnswers";

    // Limited data use of the social-network adapter: the options with their country and state.
    void SetDataProcessingOptions(std::vector<std::string> options, int country, int state);
    const std::vector<std::string>& DataProcessingOptions() const { return dataProcessingOptions; }
    int DataProcessingCountry() const { return dataProcessingCountry; }
    int DataProcessingState() const { return dataProcessingState; }
    // The shared targeting data's keywords, sent with every waterfall request.
    void SetTargetingKeywords(std::vector<std::string> keywords) { targetingKeywords = std::move(keywords); }
    const std::vector<std::string>& TargetingKeywords() const { return targetingKeywords; }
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
    // Records the current answer and writes it to the stored settings.
    void RecordConsent();
    void LoadRecordedConsent() const;
    void OpenAdvertWindow(const std::string& adUnitId, float duration);
    void CloseAdvertWindow();
    // The advert ran to its end: the reward for a rewarded video, then the close.
    void PlayToEnd(const std::string& adUnitId);
    friend class AdvertWindowClock;

    Dispatcher dispatcher;
    class SceneObject* consentWindow = nullptr;
    Engine* advertWindowEngine = nullptr;
    class SceneObject* advertWindow = nullptr;
    class AdvertWindowClock* advertClock = nullptr;
    std::function<void(std::optional<std::string>)> onConsentClosed;
    std::string sdkKey;
    bool initialized = false;
    bool hasUserConsent = false;
    int cmpShown = 0;
    mutable bool consentRecorded = false;
    mutable bool consentLoaded = false;
    std::vector<std::string> dataProcessingOptions;
    int dataProcessingCountry = 0;
    int dataProcessingState = 0;
    std::vector<std::string> targetingKeywords;
    std::map<std::string, Unit> units;
    Callbacks callbacks[3];
};

} // namespace Orvo
