/*
 * Declares the three ad implementors and the service that owns them. Each implementor pairs an
 * availability flag and an ad unit id with a MaxLoadState, which its SDK callbacks update and its
 * event reports read. The service exposes the implementors through a list of base pointers and
 * keeps typed pointers to the same objects to start their loads.
 */
#pragma once

#include "framework/advertising/Max/NxMaxManager.h"

#include <chrono>
#include <memory>

namespace Modules::Max {

using Advertising::AdActionResultType;
using Advertising::IAdvertisingService;
using Advertising::InitializationStatus;
using Orvo::AdMediationStandIn;

// Timing and retry state shared by the three mediation implementors.
struct MaxLoadState {
    // Failures in a row since the last successful load. It grows with each failed load and returns
    // to 0 on success.
    int retryAttempt = 0;
    // Set at the start of each load, retries included.
    std::chrono::steady_clock::time_point requestDate = std::chrono::steady_clock::now();
    // Initialised from requestDate, so it must stay declared after it: members are initialised in
    // declaration order.
    std::chrono::steady_clock::time_point responseDate = requestDate;
    int ResponseDelay() const;
    // Milliseconds from the last load answer to now, so it includes the time a loaded ad waited
    // before being shown.
    int ShowDelay() const;
    // Seconds before the next try after `retryAttempt` failures: 2, 4, ... 64.
    static float RetryDelay(int retryAttempt);
};

// Registers itself with the SDK by raw pointer on construction, so the object must stay at one
// address until its destructor has removed the handlers.
class MaxBannerModuleImplementor : public Advertising::BannerModuleImplementor {
public:
    explicit MaxBannerModuleImplementor(IAdvertisingService* service);
    ~MaxBannerModuleImplementor() override;
    bool IsBannerAvailable() const override { return available; }
    // Overwrites the flag only, without touching the SDK. The next load or load answer sets it
    // again.
    void SetIsBannerAvailable(bool value) override { available = value; }
    void ShowBanner(const std::string& placementName) override;
    void HideBanner() override;
    void LoadBanner();
    const MaxLoadState& LoadState() const { return state; }

private:
    bool available = false;
    MaxLoadState state;
    std::string unitId;
};

// Goes back to loading by itself after a hide or a failed display, so callers only have to show
// it.
class MaxInterstitialModuleImplementor : public Advertising::InterstitialModuleImplementor {
public:
    explicit MaxInterstitialModuleImplementor(IAdvertisingService* service);
    ~MaxInterstitialModuleImplementor() override;
    bool IsInterstitialAvailable() const override { return available; }
    void SetIsInterstitialAvailable(bool value) override { available = value; }
    void ShowInterstitial(const std::string& placementName) override;
    void LoadInterstitial();
    const MaxLoadState& LoadState() const { return state; }

private:
    bool available = false;
    MaxLoadState state;
    std::string unitId;
};

// Differs from the interstitial in how a close is reported: Success if a reward arrived during the
// show, Skip if not.
class MaxRewardedAdModuleImplementor : public Advertising::RewardedVideoModuleImplementor {
public:
    explicit MaxRewardedAdModuleImplementor(IAdvertisingService* service);
    ~MaxRewardedAdModuleImplementor() override;
    bool IsVideoAvailable() const override { return available; }
    void SetIsVideoAvailable(bool value) override { available = value; }
    void ShowVideo(const std::string& placementName) override;
    void LoadRewardedAd();
    const MaxLoadState& LoadState() const { return state; }

private:
    bool available = false;
    // Valid for one show: cleared when showing starts, set by the reward callback and read on
    // hide.
    bool isWatched = false;
    MaxLoadState state;
    std::string unitId;
};

// The ad network over the mediation SDK: one implementor per enabled ad unit.
class MaxAdvertisingServiceImplementor : public IAdvertisingService {
public:
    MaxAdvertisingServiceImplementor();
    InitializedEvent& OnServiceInitialized() override { return onServiceInitialized; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool isConsentAvailable) override;
    void Initialize() override;
    bool IsSupportedByCurrentPlatform() const override { return true; }
    std::string ServiceName() const override { return "max"; }
    // Returns a reference to the member, so it must not be kept beyond the life of the service.
    const std::vector<std::shared_ptr<Advertising::IEventAds>>& SupportedAdsModules() const override {
        return supportedAdsModules;
    }

private:
    InitializedEvent onServiceInitialized;
    // Null when the format is disabled, has no unit id, or no settings existed at construction.
    std::shared_ptr<MaxBannerModuleImplementor> bannerModuleImplementor;
    std::shared_ptr<MaxInterstitialModuleImplementor> interstitialModuleImplementor;
    std::shared_ptr<MaxRewardedAdModuleImplementor> rewardedAdModuleImplementor;
    // Filled only in the constructor, in the order banner, interstitial, rewarded.
    std::vector<std::shared_ptr<Advertising::IEventAds>> supportedAdsModules;
};

} // namespace Modules::Max
