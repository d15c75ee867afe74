#pragma once

#include "framework/advertising/AdsImplementors.h"
#include "framework/core/Abstraction/AbTestData.h"
#include "framework/core/Abstraction/IAdvertisingManagerSettings.h"
#include "framework/core/Abstraction/RewardedVideo.h"

#include <map>
#include <memory>
#include <vector>

namespace Modules::Advertising {

using General::Abstraction::AdAvailabilityParameter;
using General::Abstraction::AdPlacementModel;

// A/B records the advertising manager reads. One record may serve several contracts.
struct IAdvertisingAbTestData : virtual General::Abstraction::IAbTestData {};

struct IInGameAdvertisingAbTestData : virtual IAdvertisingAbTestData {
    std::map<AdModule, float> advertisingAvailabilityEventInfo = {
        {AdModule::RewardedVideo, 10.0f}, {AdModule::Interstitial, 15.0f}, {AdModule::Banner, 5.0f}};
    int minLevelForBannerShowing = 0;
    int minLevelForInterstitialShowing = 0;
    float delayBetweenInterstitials = 30.0f;
    bool isNeedShowInactivityInterstitial = true;
    float delayBetweenInactivityInterstitials = 60.0f;
    std::vector<std::string> maxWaterfallKeywords;
};

struct IInterstitialForGameStateAbTestData : virtual IAdvertisingAbTestData {
    bool isNeedShowInterstitialBeforeResult = true;
    bool isNeedShowInterstitialAfterResult = false;
    bool isNeedShowInterstitialAfterBackground = true;
    bool isNeedShowInGameRestartInterstitial = false;
    bool isNeedShowInterstitialAfterSegment = true;
};

struct IInterstitialForPlacementsAbTestData : virtual IAdvertisingAbTestData {
    bool isNeedShowSettingsOpenInterstitials = false;
    bool isNeedShowSettingsCloseInterstitials = false;
    bool isNeedShowGalleryOpenInterstitials = false;
    bool isNeedShowGalleryCloseInterstitials = false;
    bool isNeedShow9ChestInterstitial = true;
};

struct ICrossPromoAdvertisingAbTestData : virtual IAdvertisingAbTestData {
    int xPromoIntersititalPresentationOffset = 0;
    int xPromoInterstitialMaxPerDay = 0;
    int xPromoFirstInterstitialShowNumber = 0;
};

struct IAbTestRewardSettingsData : virtual IAdvertisingAbTestData {
    virtual std::vector<General::Abstraction::RvPlacementAbTestData> GetRewardsSettings() const = 0;
};

struct DefaultAdvertisingTestData : IInGameAdvertisingAbTestData {};
struct DefaultInterstitialForGameStateTestData : IInterstitialForGameStateAbTestData {};
struct DefaultInterstitialForPlacementsTestData : IInterstitialForPlacementsAbTestData {};

class IAdvertisingNecessaryInfo;

// Everything the advertising manager is configured with, registered before the start-up queue runs.
class AdvertisingManagerSettings : public General::Abstraction::IAdvertisingManagerSettings {
public:
    std::vector<std::shared_ptr<IAdvertisingService>> AdServices;
    std::shared_ptr<IAdvertisingNecessaryInfo> AdvertisingInfo;
    // The manager refuses to start without one.
    std::vector<std::shared_ptr<IAdvertisingAbTestData>> AbTestData;
    std::vector<AdAvailabilityParameter> AdAvailabilityParameters;
    std::vector<AdPlacementModel> AdvertisingPlacements;
    bool ShouldSendMarketingOptimizationEvents = false;
};

} // namespace Modules::Advertising
