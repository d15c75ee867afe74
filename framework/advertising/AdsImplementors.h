/*
 * Sets the contract between ad networks and the controllers that show their adverts. A service
 * lists its implementors, and an implementor joins a set of events with the show calls of its
 * module. Network code calls an Invoke_ method, which puts the owning service and GetAdModule in
 * front of the arguments and raises the matching event, so one handler can serve several networks.
 * The module bases at the end fix the module and leave availability and showing to the network's
 * class. Implementors hold a plain pointer to their service, so the service must be alive whenever
 * they raise.
 */
#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/Abstraction/AdPlacement.h"
#include "framework/core/Abstraction/IInitializable.h"
#include "framework/core/Abstraction/InitializationStatus.h"

#include <memory>
#include <string>
#include <vector>

namespace Modules::Advertising {

using General::Abstraction::AdModule;
using General::Abstraction::IInitializable;
using General::Abstraction::InitializationStatus;

// Result of an advert action; the member names are the texts analytics carry.
enum class AdActionResultType : int32_t {
    // Error is zero, so a value-initialised result reads as a failure rather than a success.
    Error = 0,
    Success = 1,
    Skip = 2,
    NoInternet = 3,
    NotAvailable = 4
};
const char* ToString(AdActionResultType result);
const char* ToString(AdModule module);

using AdResultCallback = std::function<void(AdActionResultType)>;

// Declared ahead because a service lists implementors while the implementors' events name the
// service.
class IEventAds;

// One ad network: the implementors it offers, one per module. Every service is also a provider the
// advertising manager starts as a group.
class IAdvertisingService : public IInitializable {
public:
    virtual bool IsSupportedByCurrentPlatform() const = 0;
    virtual std::string ServiceName() const = 0;
    // Returned by reference, so the list must live on after the call. A controller scans it in
    // order and takes the first element of its own implementor class; a second one of that class
    // is passed over.
    virtual const std::vector<std::shared_ptr<IEventAds>>& SupportedAdsModules() const = 0;
};

// The seven advert events of an implementor; each handler gets the service and the module first.
class IEventAds {
public:
    using Service = IAdvertisingService*;
    using ImpressionEvent = Orvo::MulticastDelegate<Service, AdModule, std::string, std::string, float>;
    using RequestedEvent = Orvo::MulticastDelegate<Service, AdModule, std::string>;
    using RespondEvent = Orvo::MulticastDelegate<Service, AdModule, int, AdActionResultType, std::string,
                                                 std::string, std::string>;
    using ShowEvent =
        Orvo::MulticastDelegate<Service, AdModule, AdActionResultType, int, std::string, std::string>;
    using HideEvent =
        Orvo::MulticastDelegate<Service, AdModule, AdActionResultType, std::string, std::string>;
    using ClickEvent = Orvo::MulticastDelegate<Service, AdModule, std::string>;
    using ExpireEvent = Orvo::MulticastDelegate<Service, AdModule, int, std::string>;

    virtual ~IEventAds() = default;
    // The accessors return references so that handlers land in the implementor's own event;
    // handlers added to a copy would not hear its raises.
    virtual ImpressionEvent& OnImpressionDataReceive() = 0;
    virtual RequestedEvent& OnAdRequested() = 0;
    virtual RespondEvent& OnAdRespond() = 0;
    virtual ShowEvent& OnAdShow() = 0;
    virtual HideEvent& OnAdHide() = 0;
    virtual ClickEvent& OnAdClick() = 0;
    virtual ExpireEvent& OnAdExpire() = 0;

    virtual void Invoke_OnImpressionDataReceive(const std::string& impressionJsonData,
                                                const std::string& adIdentifier, float revenue) = 0;
    virtual void Invoke_OnAdRequested(const std::string& adIdentifier) = 0;
    // The delay comes before the result here but after it in Invoke_OnAdShow. An int does not
    // convert to an enum class, so swapping those two fails to compile.
    virtual void Invoke_OnAdRespond(int delay, AdActionResultType responseResultType,
                                    const std::string& errorDescription, const std::string& adIdentifier,
                                    const std::string& networkName) = 0;
    // The error text comes before the ad identifier. Both are strings, so a swapped pair compiles
    // and reaches the handlers the wrong way round.
    virtual void Invoke_OnAdShow(AdActionResultType responseResultType, int delay,
                                 const std::string& errorDescription, const std::string& adIdentifier) = 0;
    virtual void Invoke_OnAdHide(AdActionResultType responseResultType, const std::string& errorDescription,
                                 const std::string& adIdentifier) = 0;
    virtual void Invoke_OnAdClick(const std::string& adIdentifier) = 0;
    virtual void Invoke_OnAdExpire(int delay, const std::string& adIdentifier) = 0;
};

// Implementors started by their own service.
class IAdsInitializer {
public:
    virtual ~IAdsInitializer() = default;
    virtual void Initialize() = 0;
};

// Carries the events; raising passes the owning service and this implementor's module to each handler, on
// the raising thread. Implementors raise on the main thread.
class EventAdsImplementor : public IEventAds {
public:
    // Keeps the pointer without owning it. The service shares ownership of its implementors, so a
    // shared_ptr back to it would form a cycle that never frees.
    explicit EventAdsImplementor(IAdvertisingService* service) : advertisingService(service) {}

    // The accessors are final so that a subclass cannot hand out a different event from the one
    // the Invoke_ methods raise.
    ImpressionEvent& OnImpressionDataReceive() final { return onImpressionDataReceive; }
    RequestedEvent& OnAdRequested() final { return onAdRequested; }
    RespondEvent& OnAdRespond() final { return onAdRespond; }
    ShowEvent& OnAdShow() final { return onAdShow; }
    HideEvent& OnAdHide() final { return onAdHide; }
    ClickEvent& OnAdClick() final { return onAdClick; }
    ExpireEvent& OnAdExpire() final { return onAdExpire; }

    void Invoke_OnImpressionDataReceive(const std::string& impressionJsonData,
                                        const std::string& adIdentifier, float revenue) final {
        // GetAdModule is virtual and pure at this level, so an event must not be raised from a
        // constructor of this class, where the subclass's answer is not in place yet.
        onImpressionDataReceive(advertisingService, GetAdModule(), impressionJsonData, adIdentifier, revenue);
    }
    void Invoke_OnAdRequested(const std::string& adIdentifier) final {
        onAdRequested(advertisingService, GetAdModule(), adIdentifier);
    }
    void Invoke_OnAdClick(const std::string& adIdentifier) final {
        onAdClick(advertisingService, GetAdModule(), adIdentifier);
    }
    void Invoke_OnAdExpire(int delay, const std::string& adIdentifier) final {
        onAdExpire(advertisingService, GetAdModule(), delay, adIdentifier);
    }

    virtual AdModule GetAdModule() const = 0;
    // Respond, show and hide can be overridden, unlike the four Invoke_ methods above. An override
    // has to call this version, since the events are private and handlers would otherwise hear
    // nothing.
    void Invoke_OnAdRespond(int delay, AdActionResultType responseResultType,
                            const std::string& errorDescription, const std::string& adIdentifier,
                            const std::string& networkName) override {
        onAdRespond(advertisingService, GetAdModule(), delay, responseResultType, errorDescription,
                    adIdentifier, networkName);
    }
    void Invoke_OnAdShow(AdActionResultType responseResultType, int delay,
                         const std::string& errorDescription, const std::string& adIdentifier) override {
        // A show with result Error ends the attempt for the controllers: they clear their showing
        // flag and answer the waiting callback without needing a hide event.
        onAdShow(advertisingService, GetAdModule(), responseResultType, delay, errorDescription,
                 adIdentifier);
    }
    void Invoke_OnAdHide(AdActionResultType responseResultType, const std::string& errorDescription,
                         const std::string& adIdentifier) override {
        // For full-screen adverts this result is what the waiting callback receives, so a show
        // that succeeded stays unanswered until the hide is raised.
        onAdHide(advertisingService, GetAdModule(), responseResultType, errorDescription, adIdentifier);
    }

    IAdvertisingService* AdvertisingService() const { return advertisingService; }

protected:
    IAdvertisingService* advertisingService;

private:
    ImpressionEvent onImpressionDataReceive;
    RequestedEvent onAdRequested;
    RespondEvent onAdRespond;
    ShowEvent onAdShow;
    HideEvent onAdHide;
    ClickEvent onAdClick;
    ExpireEvent onAdExpire;
};

class IRewardedVideo {
public:
    virtual ~IRewardedVideo() = default;
    virtual bool IsVideoAvailable() const = 0;
    // Returns nothing; the outcome comes back through the OnAdShow and OnAdHide events.
    virtual void ShowVideo(const std::string& placementName) = 0;
};
class IInterstitial {
public:
    virtual ~IInterstitial() = default;
    virtual bool IsInterstitialAvailable() const = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;
};
class IBanner {
public:
    virtual ~IBanner() = default;
    virtual bool IsBannerAvailable() const = 0;
    virtual void ShowBanner(const std::string& placementName) = 0;
    // Among these show interfaces only the banner has a hide call; the others end with the hide
    // event their implementor raises.
    virtual void HideBanner() = 0;
};
class ICrossPromo {
public:
    virtual ~ICrossPromo() = default;
    virtual bool IsInterstitialAvailable() const = 0;
    virtual void ShowInterstitial() = 0;
};

// A controller finds its implementor by casting to this class. A network class that derived from
// EventAdsImplementor and IRewardedVideo directly would not match the cast and would stay unused.
class RewardedVideoModuleImplementor : public EventAdsImplementor, public IRewardedVideo {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule GetAdModule() const override { return AdModule::RewardedVideo; }
    // Both this setter and IsVideoAvailable are left to the network class, which therefore decides
    // where the flag is kept.
    virtual void SetIsVideoAvailable(bool value) = 0;
};
class InterstitialModuleImplementor : public EventAdsImplementor, public IInterstitial {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule GetAdModule() const override { return AdModule::Interstitial; }
    virtual void SetIsInterstitialAvailable(bool value) = 0;
};
class BannerModuleImplementor : public EventAdsImplementor, public IBanner {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule GetAdModule() const override { return AdModule::Banner; }
    virtual void SetIsBannerAvailable(bool value) = 0;
};
// Reports module Interstitial and shows without a placement.
class CrossPromoModuleImplementor : public EventAdsImplementor, public ICrossPromo {
public:
    using EventAdsImplementor::EventAdsImplementor;
    // The same value as InterstitialModuleImplementor gives, so the module alone does not tell the
    // two apart. The controllers do so by class, and the cross-promo check looks at the service.
    AdModule GetAdModule() const override { return AdModule::Interstitial; }
    virtual void SetIsInterstitialAvailable(bool value) = 0;
};

} // namespace Modules::Advertising
