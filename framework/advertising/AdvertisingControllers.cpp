/*
 * Runs the adverts of one type per controller, from choosing a network to telling the caller how
 * the show ended. Initialize pairs a service with its implementor and hooks the events, and the
 * pair becomes usable once the service reports success. A show call picks a ready entry, stores
 * placement and callback, sets isShowing and hands over to the implementor, whose events later
 * answer the callback. Full-screen adverts answer on hide or on a failed show, banners on the show
 * event. bindingsLock covers changes to the pending bindings and the entry list, and is released
 * before service events are touched.
 */
#include "framework/advertising/AdvertisingControllers.h"

#include "framework/advertising/AdPlacements.h"
#include "framework/core/Debug/CustomDebug.h"

#include <stdexcept>

namespace Modules::Advertising {

using General::CustomDebug;

// Wraps a callback so that it runs at most once, whichever copy of the wrapper is called. Copying
// a std::function copies what it holds, so the shared_ptr is what makes the copies share one slot.
// An empty callback gives an empty wrapper, which the caller must test before calling.
AdResultCallback AnswerOnce(AdResultCallback callback) {
    if (!callback)
        return {};
    auto pending = std::make_shared<AdResultCallback>(std::move(callback));
    return [pending](AdActionResultType result) {
        // The slot is emptied before the call, so a nested call from the handler finds nothing. If
        // one copy gets Success and another then gets Error, the handler sees Success alone. The
        // explicit nullptr is needed because a moved-from std::function may still hold something.
        AdResultCallback call = std::move(*pending);
        *pending = nullptr;
        if (call)
            call(result);
    };
}

// Answers the waiting callback and forgets it. The slot is cleared first, so a handler that starts
// another show can store a new callback there without it being wiped afterwards. An empty slot is
// simply skipped, which lets two events try to answer the same show.
void Answer(AdResultCallback& callback, AdActionResultType result) {
    AdResultCallback call = std::move(callback);
    callback = nullptr;
    if (call)
        call(result);
}

template <class T>
AdvertisingController<T>::~AdvertisingController() {
    // The bindings are taken out under the lock and unbound after it is released, so the lock is
    // not held while a service's event is changed. What remains here are services that never
    // reported success; the others were unbound at that moment.
    std::vector<Binding> left;
    {
        std::lock_guard lock(bindingsLock);
        left.swap(bindings);
    }
    for (Binding& binding : left)
        Unbind(binding);
    for (const auto& implementor : subscribed) {
        // Handlers are this controller's members; the implementor may outlive it.
        implementor->OnImpressionDataReceive().Clear();
        implementor->OnAdRequested().Clear();
        implementor->OnAdRespond().Clear();
        implementor->OnAdShow().Clear();
        implementor->OnAdHide().Clear();
        implementor->OnAdClick().Clear();
        implementor->OnAdExpire().Clear();
    }
}

template <class T>
void AdvertisingController<T>::Unbind(Binding& binding) {
    // Removes by the very handler that Initialize stored in the binding and added to the service.
    binding.service->OnServiceInitialized().Remove(binding.onInitialized);
}

// Prepares one binding per service that has an implementor of type T; other services are skipped.
// The tracker is kept as a plain pointer and used by the handlers without a null test, so it must
// be valid for as long as events can arrive.
template <class T>
void AdvertisingController<T>::Initialize(const std::vector<std::shared_ptr<IAdvertisingService>>& services,
                                          AdAnalyticsTracker* adAnalyticsTracker) {
    analyticsTracker = adAnalyticsTracker;
    for (const auto& service : services) {
        std::shared_ptr<T> implementor;
        // The cast result is assigned inside the condition, so after the loop implementor is
        // either the first match or null.
        for (const auto& module : service->SupportedAdsModules())
            if ((implementor = std::dynamic_pointer_cast<T>(module)))
                break;
        if (!implementor)
            continue;
        Binding binding{service, implementor, {}};
        binding.onInitialized = IInitializable::InitializedEvent::Handler(
            this, &AdvertisingController<T>::Service_OnServiceInitialized);
        {
            // The binding is stored before the handler is added. The other way round, a service
            // that reported success in between would find no binding and its entry would be lost.
            std::lock_guard lock(bindingsLock);
            bindings.push_back(binding);
        }
        service->OnServiceInitialized().Add(binding.onInitialized);
        SubscribeOnServiceEvents(implementor);
    }
}

// Turns a pending binding into a usable entry when its service succeeds. Another status leaves the
// binding and its handler in place, so a later success still counts.
template <class T>
void AdvertisingController<T>::Service_OnServiceInitialized(IInitializable* initializable,
                                                            InitializationStatus status) {
    if (status != InitializationStatus::Success)
        return;
    Binding found;
    {
        std::lock_guard lock(bindingsLock);
        for (auto it = bindings.begin(); it != bindings.end(); ++it)
            if (it->service.get() == initializable) {
                // Copied before the erase, because the entry and the unbinding below still need
                // the service, the implementor and the handler.
                found = *it;
                bindings.erase(it);
                break;
            }
        // No binding is left for this service, for instance because a success has already been
        // handled; returning here avoids a second entry.
        if (!found.service)
            return;
        // Entries are appended in the order in which services succeed, not in the order they were
        // passed to Initialize. The unit id stays empty until an advert is loaded.
        advertisingServiceInfos.push_back({found.service.get(), found.implementor, {}});
    }
    Unbind(found);
}

// Records the ad identifier of the latest successful load for a service. A service that has no
// entry yet is ignored.
template <class T>
void AdvertisingController<T>::SetUnitId(IAdvertisingService* service, const std::string& unitId) {
    std::lock_guard lock(bindingsLock);
    for (auto& info : advertisingServiceInfos)
        if (info.advertisingService == service)
            info.unitId = unitId;
}

// Gives an empty text both when no error table is set and when the module has no error in it.
template <class T>
std::string AdvertisingController<T>::LastError(AdModule module) const {
    if (!lastAdRequestErrors)
        return {};
    auto found = lastAdRequestErrors->find(module);
    return found == lastAdRequestErrors->end() ? std::string() : found->second;
}

template <class T>
void AdvertisingController<T>::SubscribeOnServiceEvents(const std::shared_ptr<T>& implementor) {
    // Kept so that the destructor can clear the handlers below, which capture this.
    subscribed.push_back(implementor);
    implementor->OnImpressionDataReceive().Add([this](IAdvertisingService* service, AdModule module,
                                                      std::string json, std::string adIdentifier,
                                                      float revenue) {
        CustomDebug::Log("On " + (service ? service->ServiceName() : "") + " ImpressionDataReceive: " +
                         "AdType = " + ToString(module) + "; AdId = " + adIdentifier + ";");
        analyticsTracker->SendImpressionDataReceive(service, module, json, adIdentifier, revenue);
    });
    implementor->OnAdRequested().Add(
        [this](IAdvertisingService* service, AdModule module, std::string adIdentifier) {
            CustomDebug::Log("On " + (service ? service->ServiceName() : "") +
                             " AdRequested: " + "AdType = " + ToString(module) + "; AdId = " + adIdentifier);
            analyticsTracker->SendAdRequested(service, module, adIdentifier);
            // A request event carries no placement, so the one stored by the latest show call is
            // passed on.
            OnAdRequested(module, adIdentifier, advertisingPlacement);
        });
    implementor->OnAdRespond().Add([this](IAdvertisingService* service, AdModule module, int delay,
                                          AdActionResultType result, std::string error,
                                          std::string adIdentifier, std::string networkName) {
        CustomDebug::Log("On " + (service ? service->ServiceName() : "") + " AdRespond: AdType = " +
                         ToString(module) + "; AdId = " + adIdentifier + "; Result = " + ToString(result) +
                         "; Error: " + error + "; Delay = " + std::to_string(delay));
        // A failed load leaves the earlier unit id in place.
        if (result == AdActionResultType::Success)
            SetUnitId(service, adIdentifier);
        // Cross-promo responses are kept from the tracker, but the controller's own event below
        // still fires for them.
        if (!IsCrossPromo(service))
            analyticsTracker->SendAdRespond(service, module, delay, result, error, adIdentifier);
        OnAdRespond(module, delay, result, error, adIdentifier, networkName);
    });
    implementor->OnAdExpire().Add(
        [this](IAdvertisingService* service, AdModule module, int delay, std::string adIdentifier) {
            CustomDebug::Log("On " + (service ? service->ServiceName() : "") +
                             " AdExpire: " + "AdType = " + ToString(module) + "; AdId = " + adIdentifier +
                             "; Delay = " + std::to_string(delay));
            analyticsTracker->SendAdExpire(service, module, delay, adIdentifier);
        });
    implementor->OnAdShow().Add([this](IAdvertisingService* service, AdModule module,
                                       AdActionResultType result, int delay, std::string error,
                                       std::string adIdentifier) {
        AdvertisingService_OnAdShow(service, module, result, delay, error, adIdentifier);
    });
    implementor->OnAdHide().Add([this](IAdvertisingService* service, AdModule module,
                                       AdActionResultType result, std::string error,
                                       std::string adIdentifier) {
        CustomDebug::Log("On " + (service ? service->ServiceName() : "") +
                         " AdHide: AdType = " + ToString(module) + "; AdId = " + adIdentifier +
                         "; Result = " + ToString(result) + "; Error: " + error + ";");
        // The flag is cleared before the event and the answer, so a listener or the callback can
        // start the next show at once. Were it still set, that show would be refused as already
        // showing.
        isShowing = false;
        OnAdHide(module, result, error, adIdentifier);
        Answer(advertisingResultCallback, result);
    });
    implementor->OnAdClick().Add(
        [this](IAdvertisingService* service, AdModule module, std::string adIdentifier) {
            CustomDebug::Log("On " + (service ? service->ServiceName() : "") +
                             " AdClick: AdType = " + ToString(module) + "; AdId = " + adIdentifier + ";");
            if (!IsCrossPromo(service))
                analyticsTracker->SendAdClick(service, module, adIdentifier, advertisingPlacement);
            OnAdClick(module, adIdentifier, advertisingPlacement);
        });
}

// Logs, tracks and passes on a show result. A successful full-screen show leaves the callback
// waiting for the hide event, while an error ends the show here.
template <class T>
void AdvertisingController<T>::AdvertisingService_OnAdShow(IAdvertisingService* service, AdModule module,
                                                           AdActionResultType result, int delay,
                                                           const std::string& error,
                                                           const std::string& adIdentifier) {
    CustomDebug::Log("On " + (service ? service->ServiceName() : "") + " AdShow: AdType = " +
                     ToString(module) + "; AdId = " + adIdentifier + "; Result = " + ToString(result) +
                     "; Error: " + error + "; Delay = " + std::to_string(delay));
    if (!IsCrossPromo(service))
        analyticsTracker->SendAdShow(service, module, result, delay, error, adIdentifier,
                                     advertisingPlacement);
    // A failed show may bring no hide event, so the flag and the callback are settled now.
    // Otherwise later shows would be refused and the caller would wait on.
    if (result == AdActionResultType::Error) {
        isShowing = false;
        Answer(advertisingResultCallback, AdActionResultType::Error);
    }
    OnAdShow(module, result, delay, error, adIdentifier, advertisingPlacement);
}

// Looks for the first ready entry and returns true with it. When none is ready it returns false
// but still hands back the last entry looked at, so a refusal can be reported against a service.
// With A and B both not ready the caller gets false and B; without entries it gets false and an
// empty optional.
template <class T>
bool FullScreenController<T>::IsAvailable(std::optional<ServiceInfo>* availableService) const {
    std::optional<ServiceInfo> last;
    for (const ServiceInfo& info : this->AdvertisingServiceInfos()) {
        last = info;
        if (IsReady(*info.controlledElement)) {
            if (availableService)
                *availableService = last;
            return true;
        }
    }
    if (availableService)
        *availableService = last;
    return false;
}

// Without an entry there is no service or module to report against, so nothing is sent.
template <class T>
void FullScreenController<T>::SendAdAvailabilityCheck(const std::string& placement, bool isAdAvailable,
                                                      const std::optional<ServiceInfo>& serviceInfo,
                                                      const std::string& errorDescription) {
    if (serviceInfo)
        this->analyticsTracker->SendAdAvailabilityCheck(serviceInfo->advertisingService,
                                                        serviceInfo->controlledElement->GetAdModule(),
                                                        isAdAvailable, placement, errorDescription);
}

// Starts a show or refuses it. On a start the callback waits for the implementor's events; on a
// refusal it gets NotAvailable before this returns. The callback of a show already running is not
// touched by a refusal.
template <class T>
void FullScreenController<T>::Show(const std::string& placement, AdResultCallback callback) {
    std::optional<ServiceInfo> entry;
    // Asked even while an advert is showing, because the refusal report needs an entry.
    const bool ready = IsAvailable(&entry);
    std::string reason;
    if (this->isShowing) {
        reason = AdAvailabilityErrorType::AdIsShowing;
    } else if (!entry) {
        if (callback)
            callback(AdActionResultType::NotAvailable);
        return;
    } else if (ready) {
        // The state is set before ShowOn, since an implementor may raise its events during that
        // call, and the handlers read the placement, the flag and the callback.
        this->advertisingPlacement = placement;
        this->advertisingResultCallback = std::move(callback);
        this->isShowing = true;
        SendAdAvailabilityCheck(placement, true, entry, "");
        ShowOn(*entry->controlledElement, placement);
        return;
    } else {
        // The module's last load error is appended to the reason, which ends in the underscore
        // when none is recorded.
        reason = std::string(AdAvailabilityErrorType::NoAdAvailable) + "_" +
                 this->LastError(entry->controlledElement->GetAdModule());
    }
    SendAdAvailabilityCheck(placement, false, entry, reason);
    // The entry can be empty here only if an advert was showing, since the other case without an
    // entry has already returned.
    if (entry)
        this->analyticsTracker->UpdateAdCounterByModule(entry->controlledElement->GetAdModule());
    if (callback)
        callback(AdActionResultType::NotAvailable);
}

void InterstitialController::HideInterstitial(AdResultCallback callback) {
    isShowing = false;
    if (callback)
        callback(AdActionResultType::Error);
    throw std::logic_error("HideInterstitial method for IInterstitial not implemented");
}

void RewardedVideoController::HideRewardedVideo(AdResultCallback callback) {
    isShowing = false;
    if (callback)
        callback(AdActionResultType::Error);
    throw std::logic_error("HideRewardedVideo method for IRewardedVideo not implemented");
}

// Unlike the full-screen check, this one reports to the tracker as it goes and leaves
// availableService untouched when nothing is ready. With A not ready and B ready it sends false
// for A, then true for B, and returns B; entries after B are not asked.
bool BannerController::IsBannerAvailable(const std::string& placementName,
                                         std::optional<ServiceInfo>* availableService) {
    for (const ServiceInfo& info : AdvertisingServiceInfos()) {
        const bool ready = info.controlledElement->IsBannerAvailable();
        analyticsTracker->SendAdAvailabilityCheck(info.advertisingService, AdModule::Banner, ready,
                                                  placementName, "");
        if (ready) {
            if (availableService)
                *availableService = info;
            return true;
        }
    }
    return false;
}

void BannerController::ShowBanner(const std::string& adShowingPlacement, AdResultCallback callback) {
    // An empty placement keeps the one from the previous call.
    if (!adShowingPlacement.empty())
        advertisingPlacement = adShowingPlacement;
    ShowBanner(std::move(callback));
}

void BannerController::ShowBanner(AdResultCallback callback) {
    // A banner already on screen counts as success; nothing is shown again and the callback of the
    // first call stays in place.
    if (isShowing) {
        if (callback)
            callback(AdActionResultType::Success);
        return;
    }
    std::optional<ServiceInfo> entry;
    if (IsBannerAvailable(advertisingPlacement, &entry)) {
        // Stored before the implementor is called, which may raise the show event at once. The
        // entry is remembered so that HideBanner reaches the network that is showing, even if
        // another one is ready by then.
        advertisingResultCallback = std::move(callback);
        isShowing = true;
        activeBannerServiceInfo = entry;
        entry->controlledElement->ShowBanner(advertisingPlacement);
        return;
    }
    if (callback)
        callback(AdActionResultType::NotAvailable);
}

// Hides the banner on the network that showed it. Calling it with no banner showing is allowed and
// also answers Success.
void BannerController::HideBanner(AdResultCallback callback) {
    if (isShowing) {
        if (!activeBannerServiceInfo) {
            if (callback)
                callback(AdActionResultType::Error);
            CustomDebug::Log("No active banner showing");
            return;
        }
        isShowing = false;
        // Moving from an optional leaves it engaged, so the reset is needed to mark that no banner
        // is active. Both fields are settled before the implementor is called and can raise its
        // hide event.
        auto active = std::move(activeBannerServiceInfo);
        activeBannerServiceInfo.reset();
        active->controlledElement->HideBanner();
    }
    if (callback)
        callback(AdActionResultType::Success);
}

void BannerController::AdvertisingService_OnAdShow(IAdvertisingService* service, AdModule module,
                                                   AdActionResultType result, int delay,
                                                   const std::string& error,
                                                   const std::string& adIdentifier) {
    AdvertisingController::AdvertisingService_OnAdShow(service, module, result, delay, error, adIdentifier);
    // A banner answers as soon as the show result is known, as it may stay up for long. After
    // Error the base has already answered and emptied the slot, so this normally finds nothing;
    // after Success it gives the one answer.
    Answer(advertisingResultCallback, result);
}

void CrossPromoController::UpdateInterstitialDailyData() {
    CrossPromoDailyData::Roll(CrossPromoDailyData::NowSeconds());
}

// The placement plays no part here, and no availability check goes to the tracker. The daily data
// is rolled first, so counts read after this call follow the roll.
bool CrossPromoController::IsInterstitialAvailable(const std::string&,
                                                   std::optional<ServiceInfo>* availableService) {
    UpdateInterstitialDailyData();
    for (const ServiceInfo& info : AdvertisingServiceInfos())
        if (info.controlledElement->IsInterstitialAvailable()) {
            if (availableService)
                *availableService = info;
            return true;
        }
    return false;
}

void CrossPromoController::ShowInterstitial(const std::string& adShowingPlacement,
                                            AdResultCallback callback) {
    advertisingPlacement = adShowingPlacement;
    std::optional<ServiceInfo> entry;
    // Availability is asked before the flag, so the daily data is rolled even when the show is
    // then refused.
    if (IsInterstitialAvailable(adShowingPlacement, &entry) && !isShowing) {
        advertisingResultCallback = std::move(callback);
        // Counted before the implementor is called, because the show event may arrive during that
        // call and its handler compares the count with 1.
        CrossPromoDailyData::SetCountInterstitialShownPerDay(
            CrossPromoDailyData::CountInterstitialShownPerDay() + 1);
        isShowing = true;
        entry->controlledElement->ShowInterstitial();
        return;
    }
    if (callback)
        callback(AdActionResultType::NotAvailable);
}

void CrossPromoController::AdvertisingService_OnAdShow(IAdvertisingService* service, AdModule module,
                                                       AdActionResultType result, int delay,
                                                       const std::string& error,
                                                       const std::string& adIdentifier) {
    AdvertisingController::AdvertisingService_OnAdShow(service, module, result, delay, error, adIdentifier);
    // Notes the time of the day's first show. The count goes from 0 to 1 before the first show
    // event, so that event stores the time; the second show arrives with 2 and leaves it alone.
    if (CrossPromoDailyData::CountInterstitialShownPerDay() == 1)
        CrossPromoDailyData::SetFirstInterstitialShownDataInSeconds(
            static_cast<int>(CrossPromoDailyData::NowSeconds()));
}

// The template bodies live in this source file, so the types used elsewhere must be instantiated
// here. A new module type needs its own line, or linking fails. The full-screen lines are separate
// because instantiating a derived template does not explicitly instantiate its base.
template class AdvertisingController<InterstitialModuleImplementor>;
template class AdvertisingController<RewardedVideoModuleImplementor>;
template class AdvertisingController<BannerModuleImplementor>;
template class AdvertisingController<CrossPromoModuleImplementor>;
template class FullScreenController<InterstitialModuleImplementor>;
template class FullScreenController<RewardedVideoModuleImplementor>;

} // namespace Modules::Advertising
