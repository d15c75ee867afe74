/*
 * Runs banner, interstitial and rewarded ads over the mediation SDK and turns its callbacks into
 * the module events that listeners receive. Each implementor registers handlers in its
 * constructor, and these react to its own ad unit id only. A failed load is retried through the
 * scheduler with a growing delay, while interstitial and rewarded ads also reload after being
 * hidden or failing to display. The service creates an implementor for each format that is enabled
 * and has an id, and Initialize starts the first loads. Handlers and pending retries hold raw
 * pointers to the implementor, so its destructor must drop both.
 */
#include "framework/advertising/Max/MaxAdvertisingService.h"

#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Scheduling/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace Modules::Max {

using General::CustomDebug;
using Format = AdMediationStandIn::Format;
using Info = AdMediationStandIn::AdInfo;

namespace {
// Elapsed time comes from the steady clock, so changes to the system time cannot distort a delay.
int Milliseconds(std::chrono::steady_clock::time_point since) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
    // Rounds to the nearest millisecond instead of cutting off: 12.7 becomes 13, where a plain
    // cast would give 12.
    return static_cast<int>(std::nearbyint(ms));
}
// The pointer to member picks which id to read, so one null check on the settings serves all three
// formats. Without settings the id is empty.
std::string Unit(std::string NxMaxSettings::*member) {
    auto settings = NxMaxSettings::Instance();
    return settings ? (*settings).*member : std::string();
}
AdMediationStandIn::Callbacks& Sdk(Format format) {
    return AdMediationStandIn::Instance().CallbacksOf(format);
}
} // namespace

// Counts up to the moment of the call, not up to responseDate, so it gives the load time only when
// called right as the answer arrives, as the load handlers do.
int MaxLoadState::ResponseDelay() const {
    return Milliseconds(requestDate);
}
// Time since the last load answer, whether that was a success or a failure. Before the first
// answer it counts from the creation of the state.
int MaxLoadState::ShowDelay() const {
    return Milliseconds(responseDate);
}
float MaxLoadState::RetryDelay(int retryAttempt) {
    // The cap on the exponent keeps the wait from growing without end: attempt 3 gives 8, attempt
    // 6 gives 64, and attempt 7 still gives 64.
    return static_cast<float>(std::pow(2.0, std::min(6, retryAttempt)));
}

// Binds the callbacks the three formats share; `self` outlives none of them (removed in the destructor).
template <class Self>
void BindLoadCallbacks(Self* self, Format format, const std::string& unitId, MaxLoadState& state,
                       void (Self::*load)(), void (*setAvailable)(Self*, bool)) {
    // The id is captured by copy but the state by reference, so the state must live as long as the
    // handler. It does, being a member of the implementor whose destructor clears the list.
    Sdk(format).OnLoaded.Add([self, unitId, &state, setAvailable](const std::string& unit, const Info& info) {
        // The callback list belongs to the whole format, so answers for other units of that format
        // arrive here too and must be ignored.
        if (unit != unitId)
            return;
        setAvailable(self, true);
        state.responseDate = std::chrono::steady_clock::now();
        // A success ends the run of failures, so the next failure starts again at the shortest
        // delay.
        state.retryAttempt = 0;
        self->Invoke_OnAdRespond(state.ResponseDelay(), AdActionResultType::Success, "", unitId,
                                 info.networkName);
    });
    Sdk(format).OnLoadFailed.Add(
        [self, unitId, &state, load](const std::string& unit, const std::string& error) {
            if (unit != unitId)
                return;
            state.responseDate = std::chrono::steady_clock::now();
            // Counted before the delay is computed, so the first failure passes 1 and waits 2
            // seconds, the second waits 4.
            ++state.retryAttempt;
            // The implementor is the scheduler target, which lets its destructor cancel a retry
            // that is still waiting. Without that the retry would call a destroyed object.
            General::Scheduler::Instance().CallMethodWithDelay(
                self, [self, load] { (self->*load)(); }, MaxLoadState::RetryDelay(state.retryAttempt));
            self->Invoke_OnAdRespond(state.ResponseDelay(), AdActionResultType::Error, error, unitId, "");
        });
    Sdk(format).OnClicked.Add([self, unitId](const std::string& unit, const Info&) {
        if (unit == unitId)
            self->Invoke_OnAdClick(unitId);
    });
    // Read once while binding and captured by value, so each revenue event carries the same
    // module.
    const AdModule module = self->GetAdModule();
    Sdk(format).OnRevenuePaid.Add([self, unitId, module](const std::string& unit, const Info& info) {
        if (unit == unitId)
            self->Invoke_OnImpressionDataReceive(MaxUtils::GetRevenueInfo(module, info), unitId,
                                                 static_cast<float>(info.revenue));
    });
}

// Display handlers for the formats that report their show result through the SDK callbacks.
// Banners do not use this, since ShowBanner raises the show event itself.
template <class Self>
void BindShowCallbacks(Self* self, Format format, const std::string& unitId, MaxLoadState& state,
                       void (Self::*load)()) {
    Sdk(format).OnDisplayed.Add([self, unitId, &state](const std::string& unit, const Info&) {
        if (unit == unitId)
            self->Invoke_OnAdShow(AdActionResultType::Success, state.ShowDelay(), "", unitId);
    });
    Sdk(format).OnDisplayFailed.Add(
        [self, unitId, &state, load](const std::string& unit, const std::string& error) {
            // After a failed display the unit is loaded again at once, with no retry delay. The
            // load call sets requestDate and leaves responseDate alone, so the delay reported
            // below is still measured from the last load answer.
            if (unit != unitId)
                return;
            (self->*load)();
            self->Invoke_OnAdShow(AdActionResultType::Error, state.ShowDelay(), error, unitId);
        });
}

// The SDK's callback lists outlive implementors in tests: a new SDK is made per test, so clearing is enough.
void Unbind(Format format) {
    // Clearing removes each handler of the format, whoever added it, so this relies on one live
    // implementor per format.
    auto& c = Sdk(format);
    c.OnLoaded.Clear();
    c.OnLoadFailed.Clear();
    c.OnDisplayed.Clear();
    c.OnDisplayFailed.Clear();
    c.OnHidden.Clear();
    c.OnClicked.Clear();
    c.OnRevenuePaid.Clear();
    c.OnRewardReceived.Clear();
}

MaxBannerModuleImplementor::MaxBannerModuleImplementor(IAdvertisingService* service)
    : BannerModuleImplementor(service), unitId(Unit(&NxMaxSettings::BannerId)) {
    // The captureless lambda is written inside the constructor because the free template has no
    // access to the private `available` flag. Binding happens in the body, when unitId is already
    // set.
    BindLoadCallbacks<MaxBannerModuleImplementor>(
        this, Format::Banner, unitId, state, &MaxBannerModuleImplementor::LoadBanner,
        [](MaxBannerModuleImplementor* s, bool v) { s->available = v; });
}

MaxBannerModuleImplementor::~MaxBannerModuleImplementor() {
    Unbind(Format::Banner);
    // The scheduler may be absent at this point, hence the null check. When it exists, a waiting
    // load retry is cancelled.
    if (auto* scheduler = General::Scheduler::InstanceIfExist())
        scheduler->UnscheduleAllMethodForTarget(this);
}

void MaxBannerModuleImplementor::LoadBanner() {
    // From the start of a load until its success callback the banner counts as unavailable. A
    // failed load therefore needs no reset of its own.
    available = false;
    state.requestDate = std::chrono::steady_clock::now();
    CustomDebug::Log("[MaxBannerModuleImplementor - LoadBanner] " + unitId);
    AdMediationStandIn::Instance().LoadAd(Format::Banner, unitId);
}

void MaxBannerModuleImplementor::ShowBanner(const std::string& placementName) {
    AdMediationStandIn::Instance().ShowAd(Format::Banner, unitId, placementName);
    // Success is reported as soon as the show call returns, without waiting for a display
    // callback.
    Invoke_OnAdShow(AdActionResultType::Success, state.ShowDelay(), "", unitId);
}

void MaxBannerModuleImplementor::HideBanner() {
    AdMediationStandIn::Instance().HideBanner(unitId);
    Invoke_OnAdHide(AdActionResultType::Success, "", unitId);
}

MaxInterstitialModuleImplementor::MaxInterstitialModuleImplementor(IAdvertisingService* service)
    : InterstitialModuleImplementor(service), unitId(Unit(&NxMaxSettings::InterstitialId)) {
    BindLoadCallbacks<MaxInterstitialModuleImplementor>(
        this, Format::Interstitial, unitId, state, &MaxInterstitialModuleImplementor::LoadInterstitial,
        [](MaxInterstitialModuleImplementor* s, bool v) { s->available = v; });
    BindShowCallbacks<MaxInterstitialModuleImplementor>(this, Format::Interstitial, unitId, state,
                                                        &MaxInterstitialModuleImplementor::LoadInterstitial);
    // Captures `this` and reads the member id, unlike the shared handlers that carry their own
    // copy.
    Sdk(Format::Interstitial).OnHidden.Add([this](const std::string& unit, const Info&) {
        if (unit != unitId)
            return;
        // The next ad is requested before listeners hear of the hide, so the request event reaches
        // them first. Skip is the fixed result here, as an interstitial has no reward to earn.
        LoadInterstitial();
        Invoke_OnAdHide(AdActionResultType::Skip, "", unitId);
    });
}

MaxInterstitialModuleImplementor::~MaxInterstitialModuleImplementor() {
    Unbind(Format::Interstitial);
    if (auto* scheduler = General::Scheduler::InstanceIfExist())
        scheduler->UnscheduleAllMethodForTarget(this);
}

void MaxInterstitialModuleImplementor::LoadInterstitial() {
    // Cleared before the SDK call, so a success that arrived during that call would not be
    // overwritten.
    available = false;
    state.requestDate = std::chrono::steady_clock::now();
    CustomDebug::Log("[MaxInterstitialModuleImplementor - LoadInterstitial] " + unitId);
    AdMediationStandIn::Instance().LoadAd(Format::Interstitial, unitId);
    Invoke_OnAdRequested(unitId);
}

void MaxInterstitialModuleImplementor::ShowInterstitial(const std::string& placementName) {
    // Raises no event here: the outcome comes from the displayed and display-failed handlers.
    AdMediationStandIn::Instance().ShowAd(Format::Interstitial, unitId, placementName);
}

MaxRewardedAdModuleImplementor::MaxRewardedAdModuleImplementor(IAdvertisingService* service)
    : RewardedVideoModuleImplementor(service), unitId(Unit(&NxMaxSettings::RewardedId)) {
    BindLoadCallbacks<MaxRewardedAdModuleImplementor>(
        this, Format::Rewarded, unitId, state, &MaxRewardedAdModuleImplementor::LoadRewardedAd,
        [](MaxRewardedAdModuleImplementor* s, bool v) { s->available = v; });
    BindShowCallbacks<MaxRewardedAdModuleImplementor>(this, Format::Rewarded, unitId, state,
                                                      &MaxRewardedAdModuleImplementor::LoadRewardedAd);
    // Only notes the reward. The result is reported when the ad is hidden, so the reward callback
    // has to come before the hide callback to count.
    Sdk(Format::Rewarded).OnRewardReceived.Add([this](const std::string& unit, const Info&) {
        if (unit == unitId)
            isWatched = true;
    });
    // The hide event waits for the close, so sound stays muted while the video is on screen.
    Sdk(Format::Rewarded).OnHidden.Add([this](const std::string& unit, const Info&) {
        if (unit != unitId)
            return;
        // Loading leaves isWatched untouched, so the result below still describes the ad that was
        // just closed.
        LoadRewardedAd();
        Invoke_OnAdHide(isWatched ? AdActionResultType::Success : AdActionResultType::Skip, "", unitId);
    });
}

MaxRewardedAdModuleImplementor::~MaxRewardedAdModuleImplementor() {
    Unbind(Format::Rewarded);
    if (auto* scheduler = General::Scheduler::InstanceIfExist())
        scheduler->UnscheduleAllMethodForTarget(this);
}

void MaxRewardedAdModuleImplementor::LoadRewardedAd() {
    available = false;
    state.requestDate = std::chrono::steady_clock::now();
    AdMediationStandIn::Instance().LoadAd(Format::Rewarded, unitId);
    Invoke_OnAdRequested(unitId);
}

void MaxRewardedAdModuleImplementor::ShowVideo(const std::string& placementName) {
    CustomDebug::Log("[MaxRewardedAdModuleImplementor - ShowVideo] " + unitId);
    // Must be reset before showing, otherwise a reward from the previous video would make a
    // skipped one report Success.
    isWatched = false;
    AdMediationStandIn::Instance().ShowAd(Format::Rewarded, unitId, placementName);
}

MaxAdvertisingServiceImplementor::MaxAdvertisingServiceImplementor() {
    auto settings = NxMaxSettings::Instance();
    if (!settings) {
        CustomDebug::LogError("[MaxAdvertisingServiceImplementor] Need NxMaxSettings to init Max");
        return;
    }
    // The inner assignment keeps a typed pointer for Initialize, while the list shares ownership
    // of the same object through its base type. A format that is disabled or has no id leaves its
    // pointer null.
    if (settings->IsBannerEnabled && !settings->BannerId.empty())
        supportedAdsModules.push_back(bannerModuleImplementor =
                                          std::make_shared<MaxBannerModuleImplementor>(this));
    if (settings->IsInterstitialEnabled && !settings->InterstitialId.empty())
        supportedAdsModules.push_back(interstitialModuleImplementor =
                                          std::make_shared<MaxInterstitialModuleImplementor>(this));
    if (settings->IsRewardedEnabled && !settings->RewardedId.empty())
        supportedAdsModules.push_back(rewardedAdModuleImplementor =
                                          std::make_shared<MaxRewardedAdModuleImplementor>(this));
}

void MaxAdvertisingServiceImplementor::SetUserConsent(bool isConsentAvailable) {
    CustomDebug::Log(std::string("[SetUserConsent] MaxAdvertisingServiceImplementor isConsentAvailable: ") +
                     (isConsentAvailable ? "True" : "False"));
    // The decision goes both to the manager and directly to the SDK.
    NxMaxManager::SetUserConsent(isConsentAvailable);
    AdMediationStandIn::Instance().SetHasUserConsent(isConsentAvailable);
}

void MaxAdvertisingServiceImplementor::Initialize() {
    CustomDebug::Log("[max.ads] initialize");
    auto settings = NxMaxSettings::Instance();
    // Checked again because the constructor only logs the problem. Listeners learn of the failure
    // here, through the initialized event.
    if (!settings) {
        CustomDebug::LogError(
            "[MaxAdvertisingServiceImplementor - Initialize] Need NxMaxSettings asset to init Max");
        onServiceInitialized(this, InitializationStatus::Failed);
        return;
    }
    if (settings->SdkKey.empty()) {
        CustomDebug::LogError(
            "[MaxAdvertisingServiceImplementor - Initialize] no SdkKey specified in NxMaxSettings");
        onServiceInitialized(this, InitializationStatus::Failed);
        return;
    }
    // Null pointers mark formats the constructor skipped.
    if (interstitialModuleImplementor)
        interstitialModuleImplementor->LoadInterstitial();
    if (rewardedAdModuleImplementor)
        rewardedAdModuleImplementor->LoadRewardedAd();
    if (bannerModuleImplementor)
        bannerModuleImplementor->LoadBanner();
    // Success means the loads were requested, not that an ad is ready. Readiness shows later
    // through the availability getters and the respond events.
    onServiceInitialized(this, InitializationStatus::Success);
}

} // namespace Modules::Max
