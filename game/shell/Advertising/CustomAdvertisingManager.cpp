/*
 * Shows videos, interstitials and banners through the advertising manager, turns its answers into
 * the game's own results and raises the show, hide and click events. Each full-screen request
 * parks its callbacks in static slots; the service's answer empties them and passes the result on.
 * A banner that is not available is remembered and tried again when a banner response arrives.
 * Level events lock and unlock the banner. The look-up of the manager can give null, so the
 * callers allow for that.
 */
#include "game/shell/Advertising/CustomAdvertisingManager.h"

#include "engine/base/ProcessState.h"
#include "engine/platform/NetworkAvailability.h"
#include "game/runtime/Scheduler/Scheduler.h"

namespace Tumblix {

using Modules::Advertising::AdvertisingManager;

namespace {
constexpr float InterstitialResultDelay = 0.01f;

bool EngineOffline() {
    return Orvo::NetworkAvailability::Current() == Orvo::NetworkReachability::NotReachable;
}
} // namespace

// The delegates are bound to this object, so leaving them in place would let later events call
// into a destroyed one.
CustomAdvertisingManager::~CustomAdvertisingManager() {
    if (!subscribed)
        return;
    OnAdClick.Remove(Orvo::Delegate<void(AdModule)>(this, &CustomAdvertisingManager::OnAdClickHandler));
    OnAdRespond.Remove(Orvo::Delegate<void(AdModule, AdActionResultType)>(
        this, &CustomAdvertisingManager::OnAdRespondHandler));
    Level::LevelEvents::EventLoaded::Unsubscribe(&CustomAdvertisingManager::Level_OnLoaded);
    Level::LevelEvents::EventFinish::Unsubscribe(&CustomAdvertisingManager::Level_OnFinish);
}

void CustomAdvertisingManager::Initialize(
    const std::vector<std::shared_ptr<Modules::Advertising::IAdvertisingService>>& adServices,
    std::shared_ptr<Modules::Advertising::IAdvertisingNecessaryInfo> advertisingInfo,
    const std::vector<std::shared_ptr<Modules::Advertising::IAdvertisingAbTestData>>& abTestData,
    const std::vector<Modules::Advertising::AdAvailabilityParameter>& adAvailabilityParameters,
    const std::vector<Modules::Advertising::AdPlacementModel>& advertisingPlacements) {
    // The base is set up on each call, while the subscriptions below are made on the first one
    // only; adding them twice would report every click twice.
    AdvertisingManager::Initialize(adServices, std::move(advertisingInfo), abTestData,
                                   adAvailabilityParameters, advertisingPlacements);
    if (!subscribed) {
        subscribed = true;
        OnAdClick.Add(Orvo::Delegate<void(AdModule)>(this, &CustomAdvertisingManager::OnAdClickHandler));
        OnAdRespond.Add(Orvo::Delegate<void(AdModule, AdActionResultType)>(
            this, &CustomAdvertisingManager::OnAdRespondHandler));
        Level::LevelEvents::EventLoaded::Subscribe(&CustomAdvertisingManager::Level_OnLoaded);
        Level::LevelEvents::EventFinish::Subscribe(&CustomAdvertisingManager::Level_OnFinish);
    }
    // Locked from start-up; a level start unlocks it, every level end locks it again.
    LockAd(AdModule::Banner, BANNER_LOCK_REASON_LEVEL_FINISH);
}

// One reset for the manager's statics, whether a stand-in or the first look-up made them.
void CustomAdvertisingManager::RegisterReset() {
    // Pending callbacks go as well, so nothing from before the reset is called after it.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        testInstance.reset();
        onVideoFinished = nullptr;
        onVideoClicked = nullptr;
        onInterstitialFinished = nullptr;
        onInterstitialClicked = nullptr;
        shouldShowBanner = false;
        isBannerShowing = false;
    });
}

// An instance given to SetInstance wins over the shared one; may return null.
AdvertisingManager* CustomAdvertisingManager::Manager() {
    RegisterReset();
    if (testInstance)
        return testInstance.get();
    static std::shared_ptr<AdvertisingManager> found;
    // A look-up that finds nothing is not final: the next call tries again, and the first instance
    // found is kept.
    if (!found)
        found = AdvertisingManager::Instance();
    return found.get();
}

void CustomAdvertisingManager::SetInstance(std::shared_ptr<AdvertisingManager> manager) {
    RegisterReset();
    // Null goes back to the shared instance.
    testInstance = std::move(manager);
}

bool CustomAdvertisingManager::IsVideoAvailable() {
    AdvertisingManager* manager = Manager();
    return manager && manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, AD_PLACEMENT_NAME);
}

// Answers other than the three named here count as NoAds.
CustomAdvertisingManager::VideoResult CustomAdvertisingManager::ToVideoResult(AdActionResultType answer) {
    switch (answer) {
    case AdActionResultType::Success:
        return VideoResult::Viewed;
    case AdActionResultType::Skip:
        return VideoResult::Skipped;
    case AdActionResultType::NoInternet:
        return VideoResult::NoInternet;
    default:
        return VideoResult::NoAds;
    }
}

CustomAdvertisingManager::InterstitialResult
CustomAdvertisingManager::ToInterstitialResult(AdActionResultType answer) {
    // Interstitials have no skipped result, so Skip falls under NoAds with the remaining answers.
    switch (answer) {
    case AdActionResultType::NoInternet:
        return InterstitialResult::NoInternet;
    case AdActionResultType::Success:
        return InterstitialResult::Showed;
    default:
        return InterstitialResult::NoAds;
    }
}

// The result comes at once, with no show or hide event, when the device is offline or no video is
// available; otherwise it comes with the service's answer, after the hide event.
void CustomAdvertisingManager::ShowVideo(std::function<void(VideoResult)> result,
                                         std::function<void()> onClick) {
    // There is one slot for video results, so a call made while another waits replaces its
    // callback.
    onVideoFinished = std::move(result);
    auto answerAtOnce = [](VideoResult r) {
        // The slot is emptied before the call, so the callback may start another video and the new
        // callback stays in place. The explicit null is needed because a moved-from std::function
        // has no specified content.
        std::function<void(VideoResult)> finished = std::move(onVideoFinished);
        onVideoFinished = nullptr;
        if (finished)
            finished(r);
    };
    // Asked before availability, so a player without a connection gets NoInternet and not the less
    // exact NoAds.
    if (EngineOffline()) {
        answerAtOnce(VideoResult::NoInternet);
        return;
    }
    if (!IsVideoAvailable()) {
        answerAtOnce(VideoResult::NoAds);
        return;
    }
    onVideoClicked = std::move(onClick);
    // Raised before the request: a refusal answers inside it, and its hide must follow this show, or the
    // listeners (sound among them) would end on "shown".
    EventAdShow::Register(AdType::Video);
    // The manager cannot be null here, since IsVideoAvailable has just returned true.
    Manager()->TryShowAdByModule(AdModule::RewardedVideo, AD_PLACEMENT_NAME, [](AdActionResultType answer) {
        VideoResult r = ToVideoResult(answer);
        // Cleared with the answer, so a click reported later still raises its event but no longer
        // reaches this caller.
        onVideoClicked = nullptr;
        // Goes out before the result, so the listeners have left the ad state by the time the
        // caller carries on.
        EventAdHide::Register(AdType::Video);
        std::function<void(VideoResult)> finished = std::move(onVideoFinished);
        onVideoFinished = nullptr;
        if (finished)
            finished(r);
    });
}

// Takes the same path as ShowVideo, with its own pair of slots, up to the answer, which is passed
// on with a delay.
void CustomAdvertisingManager::ShowInterstitial(std::function<void(InterstitialResult)> result,
                                                std::function<void()> onClick) {
    onInterstitialFinished = std::move(result);
    auto answerAtOnce = [](InterstitialResult r) {
        std::function<void(InterstitialResult)> finished = std::move(onInterstitialFinished);
        onInterstitialFinished = nullptr;
        if (finished)
            finished(r);
    };
    if (EngineOffline()) {
        answerAtOnce(InterstitialResult::NoInternet);
        return;
    }
    AdvertisingManager* manager = Manager();
    if (!manager || !manager->IsAdModuleByPlacementAvailable(AdModule::Interstitial, AD_PLACEMENT_NAME)) {
        answerAtOnce(InterstitialResult::NoAds);
        return;
    }
    onInterstitialClicked = std::move(onClick);
    EventAdShow::Register(AdType::Interstitial);
    manager->TryShowAdByModule(AdModule::Interstitial, AD_PLACEMENT_NAME, [](AdActionResultType answer) {
        InterstitialResult r = ToInterstitialResult(answer);
        onInterstitialClicked = nullptr;
        // The hide event and the result go through the scheduler, so they run apart from the
        // service's callback. The result is captured by value because the task outlives that
        // callback.
        Core::Scheduler::Run(
            [r] {
                EventAdHide::Register(AdType::Interstitial);
                // Taken from the slot when the delay is over, not when the answer arrives.
                std::function<void(InterstitialResult)> finished = std::move(onInterstitialFinished);
                onInterstitialFinished = nullptr;
                if (finished)
                    finished(r);
            },
            InterstitialResultDelay);
    });
}

// When the banner cannot be shown yet, the wish is kept in shouldShowBanner and OnAdRespondHandler
// tries again.
void CustomAdvertisingManager::ShowBanner() {
    AdvertisingManager* manager = Manager();
    if (manager && manager->IsAdModuleByPlacementAvailable(AdModule::Banner, AD_PLACEMENT_NAME)) {
        manager->TryShowAdByModule(AdModule::Banner, AD_PLACEMENT_NAME, [](AdActionResultType answer) {
            // A refused banner raises no event and leaves both banner flags alone.
            if (answer != AdActionResultType::Success)
                return;
            isBannerShowing = true;
            EventAdShow::Register(AdType::Banner);
        });
    } else {
        shouldShowBanner = true;
    }
}

void CustomAdvertisingManager::HideBanner() {
    if (AdvertisingManager* manager = Manager())
        manager->TryHideAdByModule(AdModule::Banner);
    // Dropping the wish keeps a later banner response from bringing back a banner that was hidden
    // in the meantime.
    shouldShowBanner = false;
    isBannerShowing = false;
    // Raised even when no banner was showing, so listeners must accept a hide without a show.
    EventAdHide::Register(AdType::Banner);
}

void CustomAdvertisingManager::LockBanner(const std::string& reason) {
    if (AdvertisingManager* manager = Manager())
        manager->LockAd(AdModule::Banner, reason);
}

void CustomAdvertisingManager::UnlockBanner(const std::string& reason) {
    if (AdvertisingManager* manager = Manager())
        manager->UnlockAd(AdModule::Banner, reason);
}

// The event goes out first, then the caller's own click callback, which is set only while its ad
// is pending and may be empty.
void CustomAdvertisingManager::OnAdClickHandler(AdModule module) {
    switch (module) {
    case AdModule::Banner:
        EventAdClick::Register(AdType::Banner);
        break;
    case AdModule::Interstitial:
        EventAdClick::Register(AdType::Interstitial);
        if (onInterstitialClicked)
            onInterstitialClicked();
        break;
    case AdModule::RewardedVideo:
        EventAdClick::Register(AdType::Video);
        if (onVideoClicked)
            onVideoClicked();
        break;
    default:
        break;
    }
}

void CustomAdvertisingManager::OnAdRespondHandler(AdModule module, AdActionResultType result) {
    // Videos and interstitials get their answers through the callback passed with the request.
    if (module != AdModule::Banner)
        return;
    EventBannerLoaded::Register(result == AdActionResultType::Success);
    if (shouldShowBanner) {
        // Cleared before the retry, because ShowBanner sets it again when the banner is still not
        // available; clearing it afterwards would lose that wish.
        shouldShowBanner = false;
        ShowBanner();
    }
}

// Lifts the lock set by Initialize or by the last level end; the reason must be the same one that
// was used to lock.
void CustomAdvertisingManager::Level_OnLoaded(GameMode, int) {
    UnlockBanner(BANNER_LOCK_REASON_LEVEL_FINISH);
}

void CustomAdvertisingManager::Level_OnFinish(Level::LevelEvents::FinishType) {
    LockBanner(BANNER_LOCK_REASON_LEVEL_FINISH);
}

} // namespace Tumblix
