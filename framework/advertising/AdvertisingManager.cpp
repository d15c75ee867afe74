/*
 * Decides whether an advert may be shown, then hands the show to the controller for its format. A
 * request passes the full-screen check and the rules of its placement; controller events come
 * back, update errors, banner and sound state, and are passed on. The base manager owns the locks,
 * the last errors and the wish for a banner. AdvertisingManager adds rules for player level,
 * personal data, delays, A/B test data and cross-promo by registering more parameters and
 * placements. Setup order matters: A/B test data is stored first, then parameters are registered,
 * then the placements that refer to them by name, and the services start last.
 */
#include "framework/advertising/AdvertisingManager.h"

#include "engine/base/Log.h"
#include "framework/core/Abstraction/HubEvents.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Events/EventDispatcher.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/platform/Reachability/ReachabilityHandler.h"

#include <chrono>
#include <stdexcept>

namespace Modules::Advertising {

using General::CustomDebug;
using General::Abstraction::ChangeSoundStateEvent;
using P = AdAvailabilityParameterType;

namespace {
// Both limits serve as parameter priorities. The default availability checks sit at the top of the
// range and the cross-promo preparation steps next to the bottom, with ordinary rules at 0 between
// them.
constexpr int MaxValue = std::numeric_limits<int>::max();
constexpr int MinValue = std::numeric_limits<int>::min();

// Other module values are refused before a placement lookup is attempted.
bool IsKnownModule(AdModule module) {
    return module == AdModule::RewardedVideo || module == AdModule::Interstitial ||
           module == AdModule::Banner;
}
} // namespace

// Prepares the per-module state and subscribes one set of handlers to the four controllers, so
// cross-promo events take the same route as those of the other formats.
BaseAdvertisingManager::BaseAdvertisingManager() {
    LastAdRequestErrors[AdModule::Interstitial] = "";
    LastAdRequestErrors[AdModule::RewardedVideo] = "";
    // LockAd and UnlockAd ignore a module without an entry, so a format left out of this list
    // could not be locked.
    for (AdModule module : {AdModule::Banner, AdModule::Interstitial, AdModule::RewardedVideo})
        lockAdReasons[module] = {};
    auto subscribe = [this](auto& controller) {
        controller.OnAdRespond.Add({this, &BaseAdvertisingManager::Controller_OnAdRespond});
        controller.OnAdShow.Add({this, &BaseAdvertisingManager::Controller_OnAdShow});
        controller.OnAdHide.Add({this, &BaseAdvertisingManager::Controller_OnAdHide});
        // Clicks are passed on with the module alone; the two strings are dropped here.
        controller.OnAdClick.Add([this](AdModule module, std::string, std::string) { OnAdClick(module); });
    };
    subscribe(crossPromoController);
    subscribe(bannerController);
    subscribe(interstitialController);
    subscribe(rewardedVideoController);
}

// Delayed calls capture this manager, so they are cancelled before it goes away. InstanceIfExist
// avoids creating a scheduler during shutdown just to clear it.
BaseAdvertisingManager::~BaseAdvertisingManager() {
    if (auto* scheduler = General::Scheduler::InstanceIfExist())
        scheduler->UnscheduleAllMethodForTarget(this);
}

void BaseAdvertisingManager::LogMissingService(const char* name) {
    CustomDebug::LogError(std::string("Service with type ") + name + " is empty");
}

// Banners are left out on purpose of the rule: a visible banner does not block a full-screen
// advert, but a cross-promo advert does.
bool BaseAdvertisingManager::IsFullScreenAdShowing() const {
    return interstitialController.IsShowing() || rewardedVideoController.IsShowing() ||
           crossPromoController.IsShowing();
}

// One remaining reason is enough to keep the format locked. A module without an entry counts as
// unlocked.
bool BaseAdvertisingManager::IsAdLocked(AdModule adModule) const {
    auto found = lockAdReasons.find(adModule);
    return found != lockAdReasons.end() && !found->second.empty();
}

bool BaseAdvertisingManager::IsOffline() {
    return General::ReachabilityHandler::Instance().NetworkStatus() == General::NetworkStatus::NotReachable;
}

void BaseAdvertisingManager::AvailableServices_OnCollectionChanged(const ProviderList& sender,
                                                                   const ProviderList::Args& args) {
    ServicesInitializer::AvailableServices_OnCollectionChanged(sender, args);
    using Action = General::Collections::NotifyCollectionChangedAction;
    if (args.Action == Action::Add && !args.NewItems.empty()) {
        if (auto service = std::dynamic_pointer_cast<IAdvertisingService>(args.NewItems.front())) {
            // The key is the runtime class of the service, so a second service of the same class
            // is rejected with an exception instead of replacing the first.
            std::type_index key(typeid(*service));
            if (!availableAdvertisingServices.emplace(key, service).second)
                throw std::invalid_argument("An item with the same key has already been added");
        }
    } else if (args.Action == Action::Remove && !args.OldItems.empty() && args.OldItems.front()) {
        // Binding to a reference makes typeid yield the runtime class, the same key that was used
        // when adding. Erasing a key that is absent does nothing, so providers that are not
        // advertising services pass through here without effect.
        const auto& item = *args.OldItems.front();
        availableAdvertisingServices.erase(std::type_index(typeid(item)));
    }
}

// The cheap state tests come first, so the services are not asked while an advert is showing or
// the format is locked. The result also feeds the NoAdAvailable reason.
bool BaseAdvertisingManager::InterstitialDefaultCheck() {
    return !IsFullScreenAdShowing() && !IsAdLocked(AdModule::Interstitial) &&
           interstitialController.IsInterstitialAvailable();
}

bool BaseAdvertisingManager::RewardedVideoDefaultCheck() {
    return !IsFullScreenAdShowing() && !IsAdLocked(AdModule::RewardedVideo) &&
           rewardedVideoController.IsRewardedVideoAvailable();
}

// Unlike the two full-screen checks, this one depends on the placement, which the controller needs
// for its answer.
bool BaseAdvertisingManager::BannerDefaultCheck(const std::string& placement) {
    return !IsFullScreenAdShowing() && !IsAdLocked(AdModule::Banner) &&
           bannerController.IsBannerAvailable(placement);
}

// Cross-promo shares the interstitial lock: LockAd for Interstitial stops both.
bool BaseAdvertisingManager::IsCrossPromoInterstitialAvailable(const std::string& placementName) {
    return !IsFullScreenAdShowing() && !IsAdLocked(AdModule::Interstitial) &&
           crossPromoController.IsInterstitialAvailable(placementName);
}

// Registers the built-in checks under names that placements can refer to. The lambdas evaluate
// live state on each call, so locks and showing flags take effect without registering again.
void BaseAdvertisingManager::FillPreDefinedAvailabilityParameters() {
    availabilityParametersLib.Add(AdAvailabilityParameter(
        AdModule::Interstitial, P::DefaultParameter,
        [this](const std::string&) { return InterstitialDefaultCheck(); }, MaxValue));
    availabilityParametersLib.Add(AdAvailabilityParameter(
        AdModule::Banner, P::DefaultParameter, [this](const std::string& p) { return BannerDefaultCheck(p); },
        MaxValue));
    availabilityParametersLib.Add(AdAvailabilityParameter(
        AdModule::RewardedVideo, P::DefaultParameter,
        [this](const std::string&) { return RewardedVideoDefaultCheck(); }, MaxValue));
    // Filed under Interstitial because cross-promo has no module of its own here. The separate
    // name keeps it apart from the regular interstitial check.
    availabilityParametersLib.Add(AdAvailabilityParameter(
        AdModule::Interstitial, P::DefaultCrossPromoAvailability,
        [this](const std::string& p) { return IsCrossPromoInterstitialAvailable(p); }, MaxValue));
}

// Gives each format a "Default" placement that rests on its default check alone. The empty
// PlacementCheck means there is no extra condition.
void BaseAdvertisingManager::FillPreDefinedPlacements() {
    for (AdModule module : {AdModule::Interstitial, AdModule::RewardedVideo, AdModule::Banner})
        adPlacementsController.AddPlacement(std::make_shared<AdPlacementSpec>(
            module, "Default",
            std::vector<AdAvailabilityParameter>{
                availabilityParametersLib.GetAdAvailabilityParameter(module, P::DefaultParameter)},
            PlacementCheck{}));
}

// Connects controllers, parameters, placements and services in an order where each step relies on
// the ones before it.
void BaseAdvertisingManager::InitializeBase(
    const std::vector<std::shared_ptr<IAdvertisingService>>& adServices,
    const std::vector<AdAvailabilityParameter>& parameters, const std::vector<AdPlacementModel>& placements) {
    // Null services and those unsupported on this platform are dropped once, so the controllers
    // and the initializer work from the same list.
    std::vector<std::shared_ptr<IAdvertisingService>> supported;
    for (const auto& service : adServices)
        if (service && service->IsSupportedByCurrentPlatform())
            supported.push_back(service);
    // The controllers are set up before the services are started at the end, so their
    // initialization handlers are in place when a service reports.
    interstitialController.Initialize(supported, &analyticsTracker);
    bannerController.Initialize(supported, &analyticsTracker);
    rewardedVideoController.Initialize(supported, &analyticsTracker);
    crossPromoController.Initialize(supported, &analyticsTracker);
    // Parameters go in before placements, because a placement looks its parameters up by name. The
    // caller's own parameters follow the built-in ones.
    FillPreDefinedAvailabilityParameters();
    for (const auto& parameter : parameters)
        availabilityParametersLib.Add(parameter);
    FillPreDefinedPlacements();
    // The builder reads the filled library, and it gets the placements controller as well, since a
    // model may name a parent placement. The predefined ones therefore have to exist by now.
    AdPlacementBuilder builder(availabilityParametersLib, adPlacementsController);
    for (const auto& model : placements)
        adPlacementsController.AddPlacement(builder.CreatePlacementSpec(model));
    // The initializer works on the general IInitializable type, so the list is converted before
    // the services are started.
    std::vector<std::shared_ptr<IInitializable>> providers(supported.begin(), supported.end());
    ServicesInitializer::Initialize(providers);
}

// Result and reason are worked out separately. If a placement rule such as a minimum level refuses
// while an advert is loaded and the device is online, the method returns false and the callback
// gets an empty reason.
bool BaseAdvertisingManager::IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName,
                                                            const AvailabilityCallback& callback) {
    // Returns without calling the callback, so a caller must not rely on it for an unknown module.
    if (!IsKnownModule(module)) {
        CustomDebug::LogError(std::string(ToString(module)) + " is not implemented!");
        return false;
    }
    // With a full-screen advert up, the placement rules are not evaluated at all. That matters
    // because evaluating them can have effects, such as rolling the daily cross-promo data.
    const bool result = !IsFullScreenAdShowing() &&
                        adPlacementsController.IsAdModuleByPlacementAvailable(module, placementName);
    // The order decides which reason wins. Offline comes first, and AdIsShowing must precede
    // NoAdAvailable because the default checks also fail while an advert is showing.
    if (callback) {
        std::string reason;
        if (IsOffline())
            reason = AdAvailabilityErrorType::NoInternet;
        else if (IsFullScreenAdShowing())
            reason = AdAvailabilityErrorType::AdIsShowing;
        else if ((module == AdModule::RewardedVideo && !RewardedVideoDefaultCheck()) ||
                 (module == AdModule::Interstitial && !InterstitialDefaultCheck()))
            reason = AdAvailabilityErrorType::NoAdAvailable;
        callback(module, placementName, reason);
    }
    return result;
}

// Reports a show that could not take place, together with the last request error of that format,
// and counts it in the analytics.
void BaseAdvertisingManager::SendBlockedShow(AdModule module, const std::string& placement,
                                             const std::string& reason) {
    if (module == AdModule::Banner)
        return;
    if (!adPlacementsController.IsAdModuleByPlacementConfigAvailable(module, placement))
        return;
    // An empty reason ends here, so neither an unobstructed show nor one refused purely by a
    // placement rule is reported as blocked.
    if (reason != AdAvailabilityErrorType::AdIsShowing && reason != AdAvailabilityErrorType::NoAdAvailable &&
        reason != AdAvailabilityErrorType::NoInternet &&
        reason != AdAvailabilityErrorType::NoAdServiceAvailable)
        return;
    std::string text = AdAvailabilityErrorType::BlockedBy + reason;
    // The last error is appended after an underscore: with the error "timeout" the text ends in
    // "_timeout". After a successful request the stored error is empty and nothing is added.
    if (const std::string& error = LastAdRequestErrors[module]; !error.empty())
        text += "_" + error;
    if (module == AdModule::RewardedVideo) {
        // The returned yes or no is ignored; the call is made for the entry. Even when nothing is
        // ready it names the last service asked, and it stays empty if there are no services.
        std::optional<RewardedVideoController::ServiceInfo> entry;
        rewardedVideoController.IsRewardedVideoAvailable(&entry);
        rewardedVideoController.SendAdAvailabilityCheck(placement, false, entry, text);
    } else if (module == AdModule::Interstitial) {
        std::optional<InterstitialController::ServiceInfo> entry;
        interstitialController.IsInterstitialAvailable(&entry);
        interstitialController.SendAdAvailabilityCheck(placement, false, entry, text);
    }
    // Reached by blocked shows that passed the filters above, so they move the counter too.
    analyticsTracker.UpdateAdCounterByModule(module);
}

// Entry point for a show request: checks availability, reports a blocked show, then either shows
// the advert or answers with the cause.
void BaseAdvertisingManager::TryShowAdByModule(AdModule module, const std::string& placement,
                                               AdResultCallback callback) {
    // A banner request can reach the callback along more than one path below, and the wrapper lets
    // the first answer through and drops the rest.
    callback = AnswerOnce(std::move(callback));
    // Records the wish for a banner before availability is known. If it cannot show now, a later
    // unlock, load or closed full-screen advert can still bring it up.
    if (module == AdModule::Banner)
        ShowAdByModule(AdModule::Banner, placement, callback);
    // The reason goes to the blocked-show analytics whatever the answer: an advert cached and shown while
    // offline is still reported "NoInternet".
    const bool available = IsAdModuleByPlacementAvailable(
        module, placement, [this](AdModule m, const std::string& p, const std::string& reason) {
            SendBlockedShow(m, p, reason);
        });
    if (available) {
        ShowAdByModule(module, placement, callback);
        return;
    }
    // Being offline takes precedence, so the caller can tell a missing connection from an advert
    // that is not ready or not allowed.
    if (callback)
        callback(IsOffline() ? AdActionResultType::NoInternet : AdActionResultType::NotAvailable);
}

// Shows without checking availability for the full-screen formats; callers have to do that first.
// Banners are checked again in UpdateBanner.
void BaseAdvertisingManager::ShowAdByModule(AdModule module, const std::string& placement,
                                            AdResultCallback callback) {
    switch (module) {
    case AdModule::RewardedVideo:
        // Takes the banner down for the full-screen advert but leaves isNeedShowBanner as it is,
        // so Controller_OnAdHide can restore the banner afterwards.
        bannerController.HideBanner({});
        rewardedVideoController.ShowVideo(placement, std::move(callback));
        break;
    case AdModule::Interstitial:
        bannerController.HideBanner({});
        interstitialController.ShowInterstitial(placement, std::move(callback));
        break;
    case AdModule::Banner:
        // The wish stays set until TryHideAdByModule clears it. The placement is stored with it
        // because later refreshes read it back from the controller.
        isNeedShowBanner = true;
        bannerController.SetAdvertisingPlacement(placement);
        UpdateBanner(placement, std::move(callback));
        break;
    default:
        CustomDebug::LogError(std::string(ToString(module)) + " is not implemented!");
        // Answers even for an unsupported module, so the caller is not left waiting.
        if (callback)
            callback(AdActionResultType::NotAvailable);
    }
}

// Brings the banner in line with the current wish, locks and placement rules. It runs after a lock
// or unlock, a loaded banner and a closed full-screen advert, so it has to cope with being called
// repeatedly.
void BaseAdvertisingManager::UpdateBanner(const std::string& placement, AdResultCallback callback) {
    // The wish is tested first, which spares the placement rules when no banner is wanted. No
    // availability callback is passed, so these refreshes do not produce blocked-show analytics.
    if (isNeedShowBanner && IsAdModuleByPlacementAvailable(AdModule::Banner, placement)) {
        bannerController.ShowBanner(placement, std::move(callback));
        return;
    }
    // Hides the banner without touching the wish, so the next refresh can show it again once the
    // obstacle is gone.
    bannerController.HideBanner({});
}

void BaseAdvertisingManager::TryHideAdByModule(AdModule module, AdResultCallback callback) {
    switch (module) {
    case AdModule::Banner:
        // Cleared before hiding, so that a later refresh does not bring the banner back.
        isNeedShowBanner = false;
        bannerController.HideBanner(std::move(callback));
        break;
    case AdModule::RewardedVideo:
        rewardedVideoController.HideRewardedVideo(std::move(callback));
        break;
    case AdModule::Interstitial:
        // The controller answers Error and then throws, so callers must be ready for the exception
        // as well as the callback.
        interstitialController.HideInterstitial(std::move(callback));
        break;
    default:
        CustomDebug::LogError(std::string(ToString(module)) + " is not implemented!");
        if (callback)
            callback(AdActionResultType::NotAvailable);
    }
}

// Reasons add up and duplicates are kept: locking twice with "shop" takes two unlocks with "shop"
// to undo.
void BaseAdvertisingManager::LockAd(AdModule adModule, const std::string& reason) {
    auto found = lockAdReasons.find(adModule);
    if (found == lockAdReasons.end())
        return;
    found->second.push_back(reason);
    // A banner stays on screen, so the lock has to act on it at once. The full-screen formats
    // consult the lock at the next availability check.
    if (adModule == AdModule::Banner)
        UpdateBanner(bannerController.AdvertisingPlacement(), {});
}

// Takes away one lock reason; the format becomes free when its list is empty.
void BaseAdvertisingManager::UnlockAd(AdModule adModule, const std::string& reason) {
    auto found = lockAdReasons.find(adModule);
    if (found == lockAdReasons.end())
        return;
    auto& reasons = found->second;
    // Removes one matching entry. An unknown reason leaves the list unchanged.
    if (auto it = std::find(reasons.begin(), reasons.end(), reason); it != reasons.end())
        reasons.erase(it);
    // Other reasons may remain, so the banner is evaluated again rather than simply shown.
    if (adModule == AdModule::Banner)
        UpdateBanner(bannerController.AdvertisingPlacement(), {});
}

// Keeps the outcome of the latest request for each format and passes the result on to listeners.
void BaseAdvertisingManager::Controller_OnAdRespond(AdModule module, int, AdActionResultType result,
                                                    const std::string& error, const std::string&,
                                                    const std::string&) {
    // A freshly loaded banner may satisfy a wish that could not be met before.
    if (module == AdModule::Banner && result == AdActionResultType::Success)
        UpdateBanner(bannerController.AdvertisingPlacement(), {});
    // Success clears the old error, so a later blocked show does not carry an outdated text.
    // Banner gets its entry in the map here, on its first response.
    LastAdRequestErrors[module] = result == AdActionResultType::Success ? std::string() : error;
    OnAdRespond(module, result);
}

// Listeners of the manager get the module and result; delay, error and identifiers stop here.
void BaseAdvertisingManager::Controller_OnAdShow(AdModule module, AdActionResultType result, int,
                                                 const std::string&, const std::string&, const std::string&) {
    OnAdShow(module, result);
}

void BaseAdvertisingManager::Controller_OnAdHide(AdModule module, AdActionResultType result,
                                                 const std::string&, const std::string&) {
    // The banner was hidden for the full-screen advert and is now reconsidered. This can succeed
    // only once the controller has cleared its showing flag, because banner availability is
    // refused while a full-screen advert is up.
    if (module == AdModule::RewardedVideo || module == AdModule::Interstitial)
        UpdateBanner(bannerController.AdvertisingPlacement(), {});
    OnAdHide(module, result);
}

// ---------------------------------------------------------------------------------------------------------------

AdvertisingManager::AdvertisingManager() = default;

// Takes back the subscriptions made by Initialize and CreateInactivityTimer, so no event reaches a
// destroyed manager.
AdvertisingManager::~AdvertisingManager() {
    // The flag covers a manager that is destroyed without Initialize having run.
    if (backgroundSubscribed)
        General::NxApplicationStateRegister::RemoveOnApplicationEnteredBackground(
            {this, &AdvertisingManager::OnApplicationEnteredBackground});
    if (advertisingNecessaryInfo) {
        advertisingNecessaryInfo->OnPersonalDataDeletingDetect().Remove(
            {this, &AdvertisingManager::OnPersonalDataDeletingDetect});
        advertisingNecessaryInfo->OnPlayerLevelUpdate().Remove(
            {this, &AdvertisingManager::OnPlayerLevelUpdate});
    }
    // CreateInactivityTimer adds a handler per call, so the same number is removed: two calls need
    // two removals. A timer that no longer exists is not created again for this.
    if (auto* timer = InactivityTimer::InstanceIfExist())
        for (int i = 0; i < inactivitySubscriptions; ++i)
            timer->OnUpdateInactivityTimer.Remove({this, &AdvertisingManager::OnInactivityTick});
}

// Yields null when no manager is registered or the registered one is of another class, so callers
// have to check.
std::shared_ptr<AdvertisingManager> AdvertisingManager::Instance() {
    return std::dynamic_pointer_cast<AdvertisingManager>(General::Services::AdvertisingManager());
}

// Seconds since the system clock's epoch, with fractions. lastInterstitialShowTime is on the same
// scale, so the two can be subtracted directly.
double AdvertisingManager::NowSeconds() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Starts the manager from the settings in the container and turns the later initialization event
// into one of the two callbacks.
void AdvertisingManager::InitializeService(General::ServiceLocator::IServiceContainer& container,
                                           CompleteCallback onCompleteCallback,
                                           ErrorCallback onErrorCallback) {
    auto settings = std::dynamic_pointer_cast<AdvertisingManagerSettings>(
        General::ServiceLocator::GetService<General::Abstraction::IAdvertisingManagerSettings>(container));
    // Missing settings or an empty A/B test list count as failure. The request flag is not set
    // yet, so a later call with proper settings can still start the manager.
    if (!settings || settings->AbTestData.empty()) {
        if (onErrorCallback)
            onErrorCallback(*this, InitializationStatus::Failed);
        return;
    }
    // A repeated request is logged and ignored; neither of its callbacks is called. Running on
    // would subscribe the handlers a second time.
    if (initializeRequested) {
        Orvo::Log::Warning(
            "AdvertisingManager::InitializeService: For \"AdvertisingManager\" already requested "
            "initialize!");
        return;
    }
    // The handler lives on the heap so that the lambda can refer to the very handler it has to
    // remove.
    auto handler =
        std::make_shared<General::Abstraction::IInitializationResultNotifier::InitializedEvent::Handler>();
    // This member is the lasting owner. The lambda holds a weak pointer, because a shared one
    // would make the handler own itself and never be freed.
    queueInitializedHandler = handler;
    std::weak_ptr<General::Abstraction::IInitializationResultNotifier::InitializedEvent::Handler> self =
        handler;
    *handler = [this, self, onCompleteCallback, onErrorCallback](InitializationStatus status) {
        // Unsubscribes before answering, so a later status event does not call the caller's
        // callbacks again.
        if (auto own = self.lock())
            OnInitialized().Remove(*own);
        // None is treated like Success. A status other than None, Success or Failed calls neither
        // callback.
        if (status == InitializationStatus::None || status == InitializationStatus::Success) {
            if (onCompleteCallback)
                onCompleteCallback();
        } else if (status == InitializationStatus::Failed) {
            if (onErrorCallback)
                onErrorCallback(*this, InitializationStatus::Failed);
        }
    };
    // Added before Initialize, since the result could arrive while that call is still running.
    OnInitialized().Add(*handler);
    // Set before the work begins, so a request made from inside Initialize is refused as well.
    initializeRequested = true;
    Initialize(settings->AdServices, settings->AdvertisingInfo, settings->AbTestData,
               settings->AdAvailabilityParameters, settings->AdvertisingPlacements);
}

// Stores the player information and A/B test records, then runs the base setup that reads them.
void AdvertisingManager::Initialize(const std::vector<std::shared_ptr<IAdvertisingService>>& adServices,
                                    std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo,
                                    const std::vector<std::shared_ptr<IAdvertisingAbTestData>>& abTestData,
                                    const std::vector<AdAvailabilityParameter>& adAvailabilityParameters,
                                    const std::vector<AdPlacementModel>& advertisingPlacements) {
    General::NxApplicationStateRegister::AddOnApplicationEnteredBackground(
        {this, &AdvertisingManager::OnApplicationEnteredBackground});
    backgroundSubscribed = true;
    advertisingNecessaryInfo = std::move(advertisingInfo);
    // The information may be null at this point. NecessaryInfo throws later if a rule needs it.
    if (advertisingNecessaryInfo) {
        advertisingNecessaryInfo->OnPersonalDataDeletingDetect().Add(
            {this, &AdvertisingManager::OnPersonalDataDeletingDetect});
        advertisingNecessaryInfo->OnPlayerLevelUpdate().Add({this, &AdvertisingManager::OnPlayerLevelUpdate});
    }
    std::map<std::string, General::Abstraction::AbTestRvSettings> rewards;
    // One record may implement several interfaces, hence separate tests instead of an else chain.
    // If two records offer the same interface, the later one replaces the earlier; reward settings
    // are collected from all of them.
    for (const auto& record : abTestData) {
        if (auto r = std::dynamic_pointer_cast<IInterstitialForGameStateAbTestData>(record))
            interstitialForGameStateAbTestData = r;
        if (auto r = std::dynamic_pointer_cast<IInterstitialForPlacementsAbTestData>(record))
            interstitialForPlacementsAbTestData = r;
        if (auto r = std::dynamic_pointer_cast<IInGameAdvertisingAbTestData>(record))
            inGameAdvertisingAbTestData = r;
        if (auto r = std::dynamic_pointer_cast<ICrossPromoAdvertisingAbTestData>(record))
            crossPromoAdvertisingAbTestData = r;
        // Placement names must be unique across all reward records, not just within one, and a
        // duplicate stops initialization with an exception.
        if (auto r = std::dynamic_pointer_cast<IAbTestRewardSettingsData>(record))
            for (const auto& entry : r->GetRewardsSettings())
                if (!rewards.emplace(entry.PlacementName(), entry.RvSettings()).second)
                    throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                                entry.PlacementName());
    }
    adsRewardedVideoPlacementsController =
        std::make_unique<AdsRewardedVideoPlacementsController>(std::move(rewards));
    // Comes last because the predefined parameters and placements depend on which A/B test records
    // were found above.
    InitializeBase(adServices, adAvailabilityParameters, advertisingPlacements);
}

// Returns a reference and throws when the record is missing, so the rules that use it need no null
// test of their own.
IInGameAdvertisingAbTestData& AdvertisingManager::InGameData() const {
    if (!inGameAdvertisingAbTestData)
        throw std::logic_error("Empty value for inGameAdvertisingAbTestData.");
    return *inGameAdvertisingAbTestData;
}

// The rules call this when they are evaluated, so missing player information shows up at the first
// check that needs it rather than during setup.
IAdvertisingNecessaryInfo& AdvertisingManager::NecessaryInfo() const {
    if (!advertisingNecessaryInfo)
        throw std::logic_error(
            "Empty value for advertisingNecessaryInfo. You should call Initialize before use them.");
    return *advertisingNecessaryInfo;
}

// Throws without a record, which is why the cross-promo placement has a separate rule testing that
// the data exists.
ICrossPromoAdvertisingAbTestData& AdvertisingManager::CrossPromoData() const {
    if (!crossPromoAdvertisingAbTestData)
        throw std::logic_error("Empty value for advertisingAbTestData.");
    return *crossPromoAdvertisingAbTestData;
}

// Asks the placements controller whether the cross-promo placement passes. Evaluating it also
// rolls the daily data, so the call is more than a plain query.
bool AdvertisingManager::IsCrossPromoAvailable() {
    // Before setup the placement is not registered, and the answer is then no.
    if (!adPlacementsController.GetPlacement(AdModule::Interstitial,
                                             AdPlacementType::DefaultCrossPromoPlacement))
        return false;
    return adPlacementsController.IsAdModuleByPlacementAvailable(AdModule::Interstitial,
                                                                 AdPlacementType::DefaultCrossPromoPlacement);
}

// The interval counts from the closing of the last full-screen advert, not from its start. With a
// delay of 60 and a close at second 1000, the next interstitial is allowed from 1060 on, that
// second included.
bool AdvertisingManager::IsInterstitialDelayEnded() const {
    return NowSeconds() - lastInterstitialShowTime >=
           static_cast<double>(InGameData().delayBetweenInterstitials);
}

// Without a timer the inactivity is 0, which keeps a positive delay from being reached but lets a
// delay of 0 pass.
float AdvertisingManager::InactivityTime() const {
    auto* timer = InactivityTimer::InstanceIfExist();
    return timer ? timer->InactivityTime() : 0.0f;
}

// Adds the game-specific rules to the built-in checks. They read their data when evaluated, so a
// level gained or personal data deleted counts from the next check on.
void AdvertisingManager::FillPreDefinedAvailabilityParameters() {
    BaseAdvertisingManager::FillPreDefinedAvailabilityParameters();
    auto& lib = availabilityParametersLib;
    // Wraps a test that ignores the placement name. The library reference is used during this
    // method alone, while the test itself is copied into the stored parameter.
    auto add = [&lib](AdModule module, const char* name, std::function<bool()> test, int priority = 0) {
        lib.Add(AdAvailabilityParameter(
            module, name, [test](const std::string&) { return test(); }, priority));
    };
    auto notDeleted = [this] { return !NecessaryInfo().IsPersonalDataDeleted(); };
    add(AdModule::RewardedVideo, P::PersonalDataNotDeleted, notDeleted);
    add(AdModule::Banner, P::PersonalDataNotDeleted, notDeleted);
    // The comparison is strict: with a minimum of 5, banners start at level 6.
    add(AdModule::Banner, P::MinLevelForBannerShowing,
        [this] { return NecessaryInfo().CurrentPlayerLevel() > InGameData().minLevelForBannerShowing; });
    // The rules that read the record throw without it, so this one has to be evaluated before
    // them. Its priority lies far from their 0, and in ascending order it follows the daily roll.
    add(
        AdModule::Interstitial, P::CrossPromoAbTestDataExist,
        [this] { return crossPromoAdvertisingAbTestData != nullptr; }, MinValue + 2);
    // A step rather than a condition: it brings the daily data up to date and returns true so that
    // evaluation goes on. The daily limit needs it to run first in order to count for the current
    // day.
    add(
        AdModule::Interstitial, P::UpdateCrossPromoDailyData,
        [] {
            CrossPromoDailyData::Roll(CrossPromoDailyData::NowSeconds());
            return true;
        },
        MinValue + 1);
    // Chooses which interstitial turns go to cross-promo. With a first show number of 3 and an
    // offset of 2, two shown gives n = 0 and passes, three gives 1 and fails, four gives 2 and
    // passes.
    add(AdModule::Interstitial, P::CrossPromoPresentationOffset, [this] {
        const auto& data = CrossPromoData();
        const int n = interstitialTimesShown + 1 - data.xPromoFirstInterstitialShowNumber;
        // The first cross-promo turn has not come yet. Without this test a negative n divisible by
        // the offset would pass.
        if (n < 0)
            return false;
        const int offset = data.xPromoIntersititalPresentationOffset;
        // An offset of 0 means the first turn alone, and handling it here also avoids a division
        // by zero below.
        if (offset == 0)
            return n == 0;
        return n % offset == 0;
    });
    // With a maximum of 3, counts 0 to 2 pass and a count of 3 is refused. A maximum of 0 turns
    // cross-promo off.
    add(AdModule::Interstitial, P::CrossPromoDailyLimit, [this] {
        return CrossPromoDailyData::CountInterstitialShownPerDay() <
               CrossPromoData().xPromoInterstitialMaxPerDay;
    });
    add(AdModule::Interstitial, P::PersonalDataNotDeleted, notDeleted);
    add(AdModule::Interstitial, P::DelayBetweenInterstitials, [this] { return IsInterstitialDelayEnded(); });
    add(AdModule::Interstitial, P::MinLevelForIntestitialShowing, [this] {
        return NecessaryInfo().CurrentPlayerLevel() > InGameData().minLevelForInterstitialShowing;
    });
    // Each lambda holds a shared pointer to the record, which keeps it alive, and reads the flag
    // at every check. Without the record these names stay unregistered, so
    // FillPreDefinedPlacements tests the same pointer before using them.
    if (auto data = interstitialForPlacementsAbTestData) {
        add(AdModule::Interstitial, P::GalleryOpenInterstitialAvailable,
            [data] { return data->isNeedShowGalleryOpenInterstitials; });
        add(AdModule::Interstitial, P::GalleryCloseInterstitialAvailable,
            [data] { return data->isNeedShowGalleryCloseInterstitials; });
        add(AdModule::Interstitial, P::SettingsOpenInterstitialAvailable,
            [data] { return data->isNeedShowSettingsOpenInterstitials; });
        add(AdModule::Interstitial, P::SettingsCloseInterstitialAvailable,
            [data] { return data->isNeedShowSettingsCloseInterstitials; });
        add(AdModule::Interstitial, P::NineChestInterstitialAvailable,
            [data] { return data->isNeedShow9ChestInterstitial; });
    } else {
        CustomDebug::LogWarning(
            "Optional Interstitial Necessity Ab Test Data For Placements is not initialized.");
    }
    // Optional in the same way as the placement record above: its absence costs a warning and the
    // placements that depend on it.
    if (auto data = interstitialForGameStateAbTestData) {
        add(AdModule::Interstitial, P::AfterBackgroundInterstitialAvailable,
            [data] { return data->isNeedShowInterstitialAfterBackground; });
        add(AdModule::Interstitial, P::BeforeResultInterstitialAvailable,
            [data] { return data->isNeedShowInterstitialBeforeResult; });
        add(AdModule::Interstitial, P::AfterResultInterstitialAvailable,
            [data] { return data->isNeedShowInterstitialAfterResult; });
        add(AdModule::Interstitial, P::InGameRestartInterstitialAvailable,
            [data] { return data->isNeedShowInGameRestartInterstitial; });
        add(AdModule::Interstitial, P::InterstitialBetweenLevelSegmentsAvailable,
            [data] { return data->isNeedShowInterstitialAfterSegment; });
    } else {
        CustomDebug::LogWarning(
            "Optional Interstitial Necessity Ab Test Data For Game State is not initialized.");
    }
    // Registered without a test for the record, so InGameData throws at the check if the in-game
    // data is missing.
    add(AdModule::Interstitial, P::InactivityInterstitialAvailable,
        [this] { return InGameData().isNeedShowInactivityInterstitial; });
    // Reaching the delay exactly is enough. OnInactivityTick sets the time back to 0 after an
    // attempt, which starts a new wait.
    add(AdModule::Interstitial, P::DelayBetweenInactivityInterstitials,
        [this] { return InactivityTime() >= InGameData().delayBetweenInactivityInterstitials; });
}

// Builds a placement from parameter names already in the library. An empty parent means a
// placement that stands alone; otherwise the parent has to be registered beforehand.
void AdvertisingManager::AddPlacement(AdModule module, const std::string& name,
                                      const std::vector<std::string>& keys, PlacementCheck checker,
                                      const std::string& parent) {
    AdPlacementBuilder builder(availabilityParametersLib, adPlacementsController);
    if (parent.empty())
        adPlacementsController.AddPlacement(
            builder.CreatePlacementSpec(AdPlacementModel(module, name, keys, std::move(checker))));
    else
        adPlacementsController.AddPlacement(
            builder.CreatePlacementSpec(AdPlacementModel(module, name, parent, keys, std::move(checker))));
}

// Defines the placements of the game. Parents come before the children that name them, so the
// order of these calls matters.
void AdvertisingManager::FillPreDefinedPlacements() {
    BaseAdvertisingManager::FillPreDefinedPlacements();
    const AdModule I = AdModule::Interstitial;
    // Registers "Default" again after the base class did, now with the personal data and level
    // rules beside the plain availability check.
    AddPlacement(AdModule::Banner, "Default",
                 {P::PersonalDataNotDeleted, P::MinLevelForBannerShowing, P::DefaultParameter});
    AddPlacement(AdModule::RewardedVideo, "Default", {P::PersonalDataNotDeleted, P::DefaultParameter});
    // Groups the cross-promo rules under one name, which lets IsCrossPromoAvailable ask for the
    // whole set at once.
    AddPlacement(I, AdPlacementType::DefaultCrossPromoPlacement,
                 {P::CrossPromoAbTestDataExist, P::UpdateCrossPromoDailyData, P::CrossPromoPresentationOffset,
                  P::CrossPromoDailyLimit, P::DefaultCrossPromoAvailability});
    // Uses a checker because the advert may come from either source. Requiring the regular default
    // check as a parameter would refuse the placement when only a cross-promo advert is ready.
    AddPlacement(
        I, AdPlacementType::DefaultPlacementWithoutTimeAndMinLevelLimit, {P::PersonalDataNotDeleted},
        [this](const std::string&) { return IsCrossPromoAvailable() || InterstitialDefaultCheck(); });
    // Adds the delay and level rules to its parent, and most placements below build on it in turn.
    AddPlacement(I, "Default", {P::DelayBetweenInterstitials, P::MinLevelForIntestitialShowing}, {},
                 AdPlacementType::DefaultPlacementWithoutTimeAndMinLevelLimit);
    // The parameters named here exist only if this record was present when they were registered.
    if (interstitialForPlacementsAbTestData) {
        // Attached to the parent without limits, so its own rules skip the delay and minimum level
        // that the gallery and settings placements inherit from "Default".
        AddPlacement(I, AdPlacementType::NineChests, {P::NineChestInterstitialAvailable}, {},
                     AdPlacementType::DefaultPlacementWithoutTimeAndMinLevelLimit);
        AddPlacement(I, AdPlacementType::GalleryOpen, {P::GalleryOpenInterstitialAvailable}, {}, "Default");
        AddPlacement(I, AdPlacementType::GalleryClose, {P::GalleryCloseInterstitialAvailable}, {}, "Default");
        AddPlacement(I, AdPlacementType::SettingsOpen, {P::SettingsOpenInterstitialAvailable}, {}, "Default");
        AddPlacement(I, AdPlacementType::SettingsClose, {P::SettingsCloseInterstitialAvailable}, {},
                     "Default");
    }
    if (interstitialForGameStateAbTestData) {
        AddPlacement(I, AdPlacementType::Background, {P::AfterBackgroundInterstitialAvailable}, {},
                     "Default");
        AddPlacement(I, AdPlacementType::InGameRestart, {P::InGameRestartInterstitialAvailable}, {},
                     "Default");
        AddPlacement(I, AdPlacementType::BeforeResult, {P::BeforeResultInterstitialAvailable}, {}, "Default");
        AddPlacement(I, AdPlacementType::AfterResult, {P::AfterResultInterstitialAvailable}, {}, "Default");
        AddPlacement(I, AdPlacementType::NextLevelSegment, {P::InterstitialBetweenLevelSegmentsAvailable}, {},
                     "Default");
    }
    // Needs no test for a record, since both of its parameters are registered unconditionally.
    AddPlacement(I, AdPlacementType::Inactivity,
                 {P::InactivityInterstitialAvailable, P::DelayBetweenInactivityInterstitials}, {}, "Default");
}

// Gives cross-promo precedence for interstitials and enforces the delay between regular ones; the
// other formats go straight to the base class.
void AdvertisingManager::TryShowAdByModule(AdModule module, const std::string& placement,
                                           AdResultCallback callback) {
    if (module != AdModule::Interstitial) {
        BaseAdvertisingManager::TryShowAdByModule(module, placement, std::move(callback));
        return;
    }
    if (IsCrossPromoAvailable()) {
        // Being its turn is not enough for a cross-promo advert: the requested placement must pass
        // its own rules too. If it does not, the request ends with NotAvailable and no regular
        // interstitial is tried.
        if (IsAdModuleByPlacementAvailable(module, placement)) {
            // This path bypasses ShowAdByModule, so the banner has to be taken down here.
            bannerController.HideBanner({});
            crossPromoController.ShowInterstitial(placement, std::move(callback));
        } else if (callback) {
            callback(AdActionResultType::NotAvailable);
        }
        return;
    }
    // Tested for regular interstitials whatever their placement, including placements whose own
    // rules leave the delay out. A refusal here answers directly, without blocked-show analytics.
    if (IsInterstitialDelayEnded())
        BaseAdvertisingManager::TryShowAdByModule(module, placement, std::move(callback));
    else if (callback)
        callback(AdActionResultType::NotAvailable);
}

// The settings depend on the current player level, so the result for one placement can change as
// the player advances. Throws if Initialize has not run.
General::Abstraction::RewardedVideoPlacementSettings
AdvertisingManager::GetPlacementSettings(const std::string& placement) {
    if (!adsRewardedVideoPlacementsController)
        throw std::logic_error(
            "Empty value for advertisingNecessaryInfo. You should call Initialize before use them.");
    return adsRewardedVideoPlacementsController->GetPlacementSettings(placement,
                                                                      NecessaryInfo().CurrentPlayerLevel());
}

void AdvertisingManager::Controller_OnAdRespond(AdModule module, int delay, AdActionResultType result,
                                                const std::string& error, const std::string& adIdentifier,
                                                const std::string& networkName) {
    BaseAdvertisingManager::Controller_OnAdRespond(module, delay, result, error, adIdentifier, networkName);
    // Every loaded banner sets the wish again and shows under "Default", also after the game hid it.
    if (module == AdModule::Banner && result == AdActionResultType::Success)
        TryShowAdByModule(AdModule::Banner, "Default");
}

// Adds the show count and the sound event to the base handling, for successful shows only.
void AdvertisingManager::Controller_OnAdShow(AdModule module, AdActionResultType result, int delay,
                                             const std::string& error, const std::string& adIdentifier,
                                             const std::string& placement) {
    BaseAdvertisingManager::Controller_OnAdShow(module, result, delay, error, adIdentifier, placement);
    if (result != AdActionResultType::Success)
        return;
    // This count drives the turn calculation of the cross-promo offset rule.
    if (module == AdModule::Interstitial)
        ++interstitialTimesShown;
    // The matching event with false is sent in Controller_OnAdHide under the same reason. Banners
    // leave the sound state alone.
    if (module == AdModule::Interstitial || module == AdModule::RewardedVideo)
        General::Ioc::EventDispatcher::Dispatch(ChangeSoundStateEvent(true, SoundReason));
}

void AdvertisingManager::Controller_OnAdHide(AdModule module, AdActionResultType result,
                                             const std::string& error, const std::string& adIdentifier) {
    BaseAdvertisingManager::Controller_OnAdHide(module, result, error, adIdentifier);
    if (module == AdModule::Interstitial || module == AdModule::RewardedVideo) {
        // A closed rewarded video also restarts the interstitial delay, and it does so whatever
        // the result was.
        lastInterstitialShowTime = NowSeconds();
        General::Ioc::EventDispatcher::Dispatch(ChangeSoundStateEvent(false, SoundReason));
    }
}

// Acts on the return to the foreground; the call made on entering the background is ignored.
void AdvertisingManager::OnApplicationEnteredBackground(bool isInBackground) {
    if (isInBackground)
        return;
    // The target is cast to the base type because the base destructor cancels by its own pointer,
    // and the two addresses have to match. The delay of 0 leaves the show to the scheduler instead
    // of running it inside the state callback.
    General::Scheduler::Instance().CallMethodWithDelay(
        static_cast<BaseAdvertisingManager*>(this),
        [this] { TryShowAdByModule(AdModule::Interstitial, AdPlacementType::Background); }, 0.0f, true);
}

// Hides the banner and clears the wish for it. Later requests are refused by the
// PersonalDataNotDeleted rule.
void AdvertisingManager::OnPersonalDataDeletingDetect() {
    TryHideAdByModule(AdModule::Banner);
}

// The new level may have passed the banner minimum, so the request is made again and the rules
// decide.
void AdvertisingManager::OnPlayerLevelUpdate(int) {
    TryShowAdByModule(AdModule::Banner, "Default");
}

// Each call adds a further tick handler, counted for the destructor, while the condition replaces
// the previous one.
void AdvertisingManager::CreateInactivityTimer(std::function<bool()> checkCondition) {
    auto& timer = InactivityTimer::Instance();
    timer.OnUpdateInactivityTimer.Add({this, &AdvertisingManager::OnInactivityTick});
    ++inactivitySubscriptions;
    timer.UpdateTimerCondition = std::move(checkCondition);
}

void AdvertisingManager::OnInactivityTick() {
    // Checks quietly first. Going straight to TryShowAdByModule could report a blocked show on
    // every tick while the placement is refused.
    if (!IsAdModuleByPlacementAvailable(AdModule::Interstitial, AdPlacementType::Inactivity))
        return;
    // The time is reset on whatever answer arrives, not just on success, so a failed attempt also
    // waits out the full delay again. The lambda captures nothing and therefore does not depend on
    // the manager still existing.
    TryShowAdByModule(AdModule::Interstitial, AdPlacementType::Inactivity, [](AdActionResultType) {
        if (auto* timer = InactivityTimer::InstanceIfExist())
            timer->SetInactivityTime(0.0f);
    });
}

} // namespace Modules::Advertising
