/*
 * Gives each kind of advert a controller that picks a service, holds the caller's callback and
 * republishes the implementors' events. A common base keeps the started services, the current
 * placement and the showing flag. Interstitials and rewarded videos add a shared full-screen layer
 * on top, while banners and cross-promo adverts derive from the base directly. Initialize comes
 * first, because it supplies both the services and the analytics tracker. The service list is read
 * under a lock, whereas the showing flag and placement are read without one.
 */
#pragma once

#include "framework/advertising/AdAnalyticsTracker.h"
#include "framework/advertising/AdsImplementors.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Modules::Advertising {

// A result callback answered at most once, however many paths reach it.
AdResultCallback AnswerOnce(AdResultCallback callback);
// Answers and clears a pending callback.
void Answer(AdResultCallback& callback, AdActionResultType result);

// Pairs a started service with its implementor for one format. A copy shares ownership of the
// implementor but not of the service, which is a plain pointer that something else has to keep
// alive.
template <class T>
struct AdvertisingServiceInfo {
    IAdvertisingService* advertisingService = nullptr;
    std::shared_ptr<T> controlledElement;
    std::string unitId;
};

// One kind of advert over the services that offer it, in the order they finished starting. Keeps the caller's
// callback until the advert reports back and passes the implementors' events on with the placement added.
template <class T>
class AdvertisingController {
public:
    using ServiceInfo = AdvertisingServiceInfo<T>;
    using LastErrors = std::map<AdModule, std::string>;

    // The three trailing strings are error, ad identifier and network name. They share one type,
    // so swapping two of them still compiles.
    Orvo::MulticastDelegate<AdModule, int, AdActionResultType, std::string, std::string, std::string>
        OnAdRespond;
    Orvo::MulticastDelegate<AdModule, std::string, std::string> OnAdRequested;
    // Unlike OnAdRespond, the result comes before the delay here, and the last string is the
    // placement.
    Orvo::MulticastDelegate<AdModule, AdActionResultType, int, std::string, std::string, std::string>
        OnAdShow;
    Orvo::MulticastDelegate<AdModule, AdActionResultType, std::string, std::string> OnAdHide;
    Orvo::MulticastDelegate<AdModule, std::string, std::string> OnAdClick;

    // Stores the address of the error map rather than a copy, so the map has to outlive the
    // controller and later changes to it are visible here.
    explicit AdvertisingController(const LastErrors* lastAdRequestErrors = nullptr)
        : lastAdRequestErrors(lastAdRequestErrors) {}
    virtual ~AdvertisingController();
    // The mutex cannot be copied, and one pending callback must not end up with two owners.
    AdvertisingController(const AdvertisingController&) = delete;
    AdvertisingController& operator=(const AdvertisingController&) = delete;

    void Initialize(const std::vector<std::shared_ptr<IAdvertisingService>>& advertisingServices,
                    AdAnalyticsTracker* adAnalyticsTracker);

    // Returns a reference into the controller: a later SetAdvertisingPlacement changes the text
    // that a holder of this reference sees.
    const std::string& AdvertisingPlacement() const { return advertisingPlacement; }
    void SetAdvertisingPlacement(const std::string& value) { advertisingPlacement = value; }
    bool IsShowing() const { return isShowing; }
    // A copy: services may join from the worker thread that started them.
    std::vector<ServiceInfo> AdvertisingServiceInfos() const {
        // The returned vector is built before the guard is released, so callers can walk their
        // copy without holding the lock.
        std::lock_guard lock(bindingsLock);
        return advertisingServiceInfos;
    }

protected:
    virtual void SubscribeOnServiceEvents(const std::shared_ptr<T>& implementor);
    virtual void AdvertisingService_OnAdShow(IAdvertisingService* service, AdModule adModule,
                                             AdActionResultType responseResultType, int delay,
                                             const std::string& errorDescription,
                                             const std::string& adIdentifier);
    // Matches on the exact, case-sensitive service name. A null service counts as not cross-promo.
    bool IsCrossPromo(IAdvertisingService* service) const {
        return service && service->ServiceName() == "crosspromo";
    }
    std::string LastError(AdModule module) const;

    void SetUnitId(IAdvertisingService* service, const std::string& unitId);

    std::vector<ServiceInfo> advertisingServiceInfos; // under bindingsLock
    AdAnalyticsTracker* analyticsTracker = nullptr;
    std::string advertisingPlacement = "EMPTY_PLACEMENT";
    // One slot per controller, so a controller tracks a single pending answer at a time.
    AdResultCallback advertisingResultCallback;
    bool isShowing = false;

private:
    // Its shared pointers keep the service and the implementor alive for as long as the binding
    // exists. The handler is stored beside them so that the same one can be taken off the event
    // again.
    struct Binding {
        std::shared_ptr<IAdvertisingService> service;
        std::shared_ptr<T> implementor;
        IInitializable::InitializedEvent::Handler onInitialized;
    };
    void Service_OnServiceInitialized(IInitializable* initializable, InitializationStatus status);
    void Unbind(Binding& binding);

    const LastErrors* lastAdRequestErrors;
    // Mutable so that the const AdvertisingServiceInfos can lock it.
    mutable std::mutex bindingsLock;
    std::vector<Binding> bindings;
    std::vector<std::shared_ptr<T>> subscribed;
};

// Interstitials and rewarded videos share the full-screen show.
template <class T>
class FullScreenController : public AdvertisingController<T> {
public:
    using Base = AdvertisingController<T>;
    using Base::Base;
    using typename Base::ServiceInfo;

    // The first ready entry, else the last one asked.
    bool IsAvailable(std::optional<ServiceInfo>* availableService) const;
    void Show(const std::string& adShowingPlacement, AdResultCallback callback);
    // The entry is optional because a blocked show can happen before a service has joined.
    void SendAdAvailabilityCheck(const std::string& adShowingPlacement, bool isAdAvailable,
                                 const std::optional<ServiceInfo>& serviceInfo,
                                 const std::string& errorDescription);

protected:
    // The two hooks hide the different method names of the implementors, so that choosing a
    // service and showing on it can be written once for both formats.
    virtual bool IsReady(T& implementor) const = 0;
    virtual void ShowOn(T& implementor, const std::string& placement) = 0;
};

class InterstitialController : public FullScreenController<InterstitialModuleImplementor> {
public:
    using FullScreenController::FullScreenController;
    // Leave out the argument for a plain yes or no. Pass it to learn which service was picked.
    bool IsInterstitialAvailable(std::optional<ServiceInfo>* availableService = nullptr) const {
        return IsAvailable(availableService);
    }
    void ShowInterstitial(const std::string& adShowingPlacement, AdResultCallback callback) {
        Show(adShowingPlacement, std::move(callback));
    }
    // Full-screen adverts cannot be taken down: answers Error, then throws.
    void HideInterstitial(AdResultCallback callback);

protected:
    bool IsReady(InterstitialModuleImplementor& implementor) const override {
        return implementor.IsInterstitialAvailable();
    }
    void ShowOn(InterstitialModuleImplementor& implementor, const std::string& placement) override {
        implementor.ShowInterstitial(placement);
    }
};

// Same shape as InterstitialController; what differs is the implementor type and the calls the two
// hooks forward to.
class RewardedVideoController : public FullScreenController<RewardedVideoModuleImplementor> {
public:
    using FullScreenController::FullScreenController;
    bool IsRewardedVideoAvailable(std::optional<ServiceInfo>* availableService = nullptr) const {
        return IsAvailable(availableService);
    }
    void ShowVideo(const std::string& adShowingPlacement, AdResultCallback callback) {
        Show(adShowingPlacement, std::move(callback));
    }
    void HideRewardedVideo(AdResultCallback callback);

protected:
    bool IsReady(RewardedVideoModuleImplementor& implementor) const override {
        return implementor.IsVideoAvailable();
    }
    void ShowOn(RewardedVideoModuleImplementor& implementor, const std::string& placement) override {
        implementor.ShowVideo(placement);
    }
};

// Takes a placement name in its availability check, unlike the full-screen formats, and has a
// working hide that the manager uses around full-screen adverts.
class BannerController : public AdvertisingController<BannerModuleImplementor> {
public:
    using AdvertisingController::AdvertisingController;
    bool IsBannerAvailable(const std::string& placementName,
                           std::optional<ServiceInfo>* availableService = nullptr);
    void ShowBanner(const std::string& adShowingPlacement, AdResultCallback callback);
    void ShowBanner(AdResultCallback callback);
    void HideBanner(AdResultCallback callback);

protected:
    void AdvertisingService_OnAdShow(IAdvertisingService* service, AdModule adModule,
                                     AdActionResultType responseResultType, int delay,
                                     const std::string& errorDescription,
                                     const std::string& adIdentifier) override;

private:
    std::optional<ServiceInfo> activeBannerServiceInfo;
};

// Derives from the base rather than from FullScreenController, since its availability depends on
// the placement name. The manager still counts it as a full-screen advert while it is showing.
class CrossPromoController : public AdvertisingController<CrossPromoModuleImplementor> {
public:
    using AdvertisingController::AdvertisingController;
    bool IsInterstitialAvailable(const std::string& placementName,
                                 std::optional<ServiceInfo>* availableService = nullptr);
    void ShowInterstitial(const std::string& adShowingPlacement, AdResultCallback callback);
    void UpdateInterstitialDailyData();

protected:
    void AdvertisingService_OnAdShow(IAdvertisingService* service, AdModule adModule,
                                     AdActionResultType responseResultType, int delay,
                                     const std::string& errorDescription,
                                     const std::string& adIdentifier) override;
};

} // namespace Modules::Advertising
