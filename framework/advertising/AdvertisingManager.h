/*
 * Splits advert handling into a mechanism layer and a policy layer. The base owns the four
 * controllers, the rules and the placements, and takes show, hide, lock and availability requests
 * by module; the controllers' answers have protected hooks of their own, carrying the result,
 * error text and identifiers. The derived manager overrides those hooks, the two fill methods and
 * the public show call, so the game's rules sit around the base flow instead of inside it. Its A/B
 * records arrive through Initialize, which has to run before the rules can read them.
 */
#pragma once

#include "framework/advertising/AdAnalyticsTracker.h"
#include "framework/advertising/AdPlacements.h"
#include "framework/advertising/AdsNecessaryInfo.h"
#include "framework/advertising/AdsRewardedVideoPlacementsController.h"
#include "framework/advertising/AdvertisingControllers.h"
#include "framework/advertising/AdvertisingSettings.h"
#include "framework/core/Abstraction/IAdvertisingManager.h"
#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"
#include "framework/core/Initialization/ServicesInitializer.h"

#include <limits>
#include <map>
#include <memory>
#include <typeindex>

namespace Modules::Advertising {

// Callback of an availability query: the module, the placement and the reason text (empty when none).
using AvailabilityCallback = std::function<void(AdModule, const std::string&, const std::string&)>;

// The mechanism: controllers, parameters and placements, locks, banner wish, load errors, started services.
class BaseAdvertisingManager : public General::ServicesInitializer {
public:
    // Listeners get only the module and the outcome; the error text is not passed on, so a
    // listener that needs the reason for a failed load looks it up in LastAdRequestErrors.
    Orvo::MulticastDelegate<AdModule, AdActionResultType> OnAdRespond;
    Orvo::MulticastDelegate<AdModule, AdActionResultType> OnAdShow;
    Orvo::MulticastDelegate<AdModule, AdActionResultType> OnAdHide;
    Orvo::MulticastDelegate<AdModule> OnAdClick;

    BaseAdvertisingManager();
    ~BaseAdvertisingManager() override;

    virtual bool IsFullScreenAdShowing() const;
    bool IsBannerShowing() const { return bannerController.IsShowing(); }

    // The lookup uses the exact type T, not its bases: a service stored under its concrete type is
    // not found by asking for an interface it implements. Callers must check for null, which is
    // the answer both for a missing entry and for one that is not a T.
    template <class T>
    std::shared_ptr<T> GetService() {
        // Held for the find and for the copy of the pointer, so a change to the map under the same
        // lock cannot invalidate the iterator in between. The returned shared pointer keeps the
        // service alive after the lock is released.
        std::lock_guard lock(serviceInitializationLock);
        auto found = availableAdvertisingServices.find(std::type_index(typeid(T)));
        if (found == availableAdvertisingServices.end()) {
            LogMissingService(typeid(T).name());
            return nullptr;
        }
        // The map stores the common service interface, so the way back to T is checked at run
        // time; an object that does not match its key gives null here without a log entry.
        return std::dynamic_pointer_cast<T>(found->second);
    }

    virtual bool IsAdModuleByPlacementAvailable(AdModule adModule, const std::string& placementName,
                                                const AvailabilityCallback& callback = {});
    // The derived manager overrides this entry point but leaves ShowAdByModule as the base has it,
    // so policy belongs here and the showing itself there. The callback may be empty, and calling
    // an empty std::function throws, so it has to be tested first.
    virtual void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                   AdResultCallback callback = {});
    virtual void TryHideAdByModule(AdModule module, AdResultCallback callback = {});
    virtual void LockAd(AdModule adModule, const std::string& reason);
    virtual void UnlockAd(AdModule adModule, const std::string& reason);
    bool IsAdLocked(AdModule adModule) const;
    bool IsNeedShowBanner() const { return isNeedShowBanner; }

    // Error text of each module's last load answer.
    std::map<AdModule, std::string> LastAdRequestErrors;

    // These three hand out references to members, so the result must not be kept longer than the
    // manager lives.
    AdAnalyticsTracker& AnalyticsTracker() { return analyticsTracker; }
    AdPlacementsController& PlacementsController() { return adPlacementsController; }
    AdAvailabilityParametersLib& ParametersLib() { return availabilityParametersLib; }

protected:
    void AvailableServices_OnCollectionChanged(const ProviderList& sender,
                                               const ProviderList::Args& args) override;

    virtual bool IsCrossPromoInterstitialAvailable(const std::string& placementName);
    // The derived class supplies its rules and placements by overriding these two. They have to be
    // called after construction, as InitializeBase does, because a virtual call from the base
    // constructor would reach only the base versions.
    virtual void FillPreDefinedAvailabilityParameters();
    virtual void FillPreDefinedPlacements();
    virtual void ShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                AdResultCallback callback);
    virtual void Controller_OnAdHide(AdModule adModule, AdActionResultType responseResultType,
                                     const std::string& errorDescription, const std::string& adIdentifier);
    // The delay stands before the result here but after it in Controller_OnAdShow. The strings in
    // a row share one type, so swapping two of them at a call still compiles.
    virtual void Controller_OnAdRespond(AdModule adModule, int delay, AdActionResultType responseResultType,
                                        const std::string& errorDescription, const std::string& adIdentifier,
                                        const std::string& networkName);
    virtual void Controller_OnAdShow(AdModule adModule, AdActionResultType responseResultType, int delay,
                                     const std::string& errorDescription, const std::string& adIdentifier,
                                     const std::string& advertisingPlacement);

    // The base start: keeps the supported services, binds the controllers, fills rules and placements, then
    // starts the services as a group.
    void InitializeBase(const std::vector<std::shared_ptr<IAdvertisingService>>& adServices,
                        const std::vector<AdAvailabilityParameter>& adAvailabilityParameters,
                        const std::vector<AdPlacementModel>& advertisingPlacements);
    void UpdateBanner(const std::string& placement, AdResultCallback callback);
    // This check and the rewarded one take no placement, so they can only judge the module as a
    // whole; the banner check can also differ from placement to placement.
    bool InterstitialDefaultCheck();
    bool RewardedVideoDefaultCheck();
    bool BannerDefaultCheck(const std::string& placement);
    static bool IsOffline();
    void SendBlockedShow(AdModule module, const std::string& placement, const std::string& reason);

    AdAvailabilityParametersLib availabilityParametersLib;
    AdPlacementsController adPlacementsController;
    AdAnalyticsTracker analyticsTracker;
    // The controllers keep a pointer to the public error map. That map is declared earlier in the
    // class, so it is built before them and destroyed after them; moving it below would let a
    // controller outlive the map it points to.
    CrossPromoController crossPromoController{&LastAdRequestErrors};
    BannerController bannerController{&LastAdRequestErrors};
    InterstitialController interstitialController{&LastAdRequestErrors};
    RewardedVideoController rewardedVideoController{&LastAdRequestErrors};
    // Keyed by the type that GetService asks for, so the key chosen when a service is stored
    // decides how it can be found.
    std::map<std::type_index, std::shared_ptr<IAdvertisingService>> availableAdvertisingServices;
    // Whether a banner is wanted, which is not whether one is on screen: IsBannerShowing asks the
    // controller for that, and the two can differ.
    bool isNeedShowBanner = false;
    // A list for each module instead of a flag, so that several callers can hold a lock at once
    // and one reason can be taken away while the others stay.
    std::map<AdModule, std::vector<std::string>> lockAdReasons;

private:
    static void LogMissingService(const char* name);
};

// The policy: predefined rules and placements, A/B data, the delay between interstitials, cross promotion,
// interstitials after background and inactivity, and sound muted while a full-screen advert shows.
class AdvertisingManager : public BaseAdvertisingManager,
                           public General::Abstraction::IAdvertisingManager,
                           public General::Abstraction::IInitializableService {
public:
    using QueueService = General::InitQueueService<4, General::Abstraction::IAdvertisingManager>;
    static constexpr const char* SoundReason = "AdvertisingManager";

    AdvertisingManager();
    ~AdvertisingManager() override;

    // The registered manager, kept once found.
    static std::shared_ptr<AdvertisingManager> Instance();

    // The outcome is reported through one of the callbacks and not by a return value, so the step
    // in the queue may end later than this call.
    void InitializeService(General::ServiceLocator::IServiceContainer& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;
    virtual void Initialize(const std::vector<std::shared_ptr<IAdvertisingService>>& adServices,
                            std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo,
                            const std::vector<std::shared_ptr<IAdvertisingAbTestData>>& abTestData,
                            const std::vector<AdAvailabilityParameter>& adAvailabilityParameters,
                            const std::vector<AdPlacementModel>& advertisingPlacements);

    // Default arguments follow the static type of the caller's pointer, not the override that
    // runs, so this default has to stay the same as the one in the base.
    void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                           AdResultCallback callback = {}) override;
    General::Abstraction::RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement);
    void CreateInactivityTimer(std::function<bool()> checkCondition);

    bool InitializeRequested() const { return initializeRequested; }
    bool IsCrossPromoAvailable();
    bool IsInterstitialDelayEnded() const;
    float InactivityTime() const;
    int InterstitialTimesShown() const { return interstitialTimesShown; }
    // The in-game A/B record the rules read (filled in place by the A/B service); none before Initialize.
    std::shared_ptr<const IInGameAdvertisingAbTestData> InGameAdvertisingData() const {
        // Callers share ownership and see later changes to the record, but the conversion to a
        // pointer to const keeps them from writing to it.
        return inGameAdvertisingAbTestData;
    }

protected:
    // Seconds on the wall clock; tests move it.
    virtual double NowSeconds() const;

    void FillPreDefinedAvailabilityParameters() override;
    void FillPreDefinedPlacements() override;
    void Controller_OnAdHide(AdModule adModule, AdActionResultType responseResultType,
                             const std::string& errorDescription, const std::string& adIdentifier) override;
    void Controller_OnAdRespond(AdModule adModule, int delay, AdActionResultType responseResultType,
                                const std::string& errorDescription, const std::string& adIdentifier,
                                const std::string& networkName) override;
    void Controller_OnAdShow(AdModule adModule, AdActionResultType responseResultType, int delay,
                             const std::string& errorDescription, const std::string& adIdentifier,
                             const std::string& advertisingPlacement) override;

private:
    // The reference is writable although the method is const, because the constness of a
    // shared_ptr does not extend to the object it points to.
    IInGameAdvertisingAbTestData& InGameData() const;
    IAdvertisingNecessaryInfo& NecessaryInfo() const;
    ICrossPromoAdvertisingAbTestData& CrossPromoData() const;
    void OnApplicationEnteredBackground(bool isInBackground);
    void OnPersonalDataDeletingDetect();
    void OnPlayerLevelUpdate(int level);
    void OnInactivityTick();
    void AddPlacement(AdModule module, const std::string& name, const std::vector<std::string>& keys,
                      PlacementCheck checker = {}, const std::string& parent = {});

    // Minus infinity stands for no interstitial shown yet: the time passed since then is infinite,
    // so any finite delay is over. Zero would hold back the first advert whenever a clock moved by
    // a test reads less than the delay. With a show at 100 and the default delay of 30, the next
    // is due at 130.
    double lastInterstitialShowTime = -std::numeric_limits<double>::infinity();
    std::shared_ptr<IAdvertisingNecessaryInfo> advertisingNecessaryInfo;
    // This pointer and the next three may refer to one object, since a record can implement
    // several contracts; shared ownership keeps it alive until the last of them lets go.
    std::shared_ptr<IInGameAdvertisingAbTestData> inGameAdvertisingAbTestData;
    std::shared_ptr<IInterstitialForGameStateAbTestData> interstitialForGameStateAbTestData;
    std::shared_ptr<IInterstitialForPlacementsAbTestData> interstitialForPlacementsAbTestData;
    std::shared_ptr<ICrossPromoAdvertisingAbTestData> crossPromoAdvertisingAbTestData;
    // Starts empty, unlike the controllers the base holds by value, so it must be created before
    // anything is called through it.
    std::unique_ptr<AdsRewardedVideoPlacementsController> adsRewardedVideoPlacementsController;
    int interstitialTimesShown = 0;
    bool initializeRequested = false;
    bool backgroundSubscribed = false;
    // The queue's wait for the initialised event; held here so that the handler does not own itself.
    std::shared_ptr<General::Abstraction::IInitializationResultNotifier::InitializedEvent::Handler>
        queueInitializedHandler;
    int inactivitySubscriptions = 0;
};

} // namespace Modules::Advertising
