/*
 * Holds the data the advertising manager starts from: A/B contracts with built-in defaults, their
 * JSON form, and one settings object that bundles services, records, rules and placements. The
 * contracts carry the fields, and the Default types derive from them to add reading and writing,
 * so the manager can depend on a contract without knowing where its values came from. Records
 * travel as pointers to a common base and are told apart by the contracts they implement.
 */
#pragma once

#include "framework/advertising/AdsImplementors.h"
#include "framework/core/Abstraction/AbTestData.h"
#include "framework/core/Abstraction/IAdvertisingManagerSettings.h"
#include "framework/core/Abstraction/RewardedVideo.h"

#include "engine/json/Json.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::Advertising {

using General::Abstraction::AdAvailabilityParameter;
using General::Abstraction::AdPlacementModel;

// A/B records the advertising manager reads. One record may serve several contracts.
struct IAdvertisingAbTestData : virtual General::Abstraction::IAbTestData {};

// Virtual inheritance, here and in the contracts below, leaves a single base subobject in a record
// that implements several of them; without it the conversion to the base pointer kept in
// AbTestData would be ambiguous. Going back from the base to a contract needs dynamic_cast, as
// static_cast cannot go down from a virtual base.
struct IInGameAdvertisingAbTestData : virtual IAdvertisingAbTestData {
    // A module may be missing once data has replaced this map, so readers should use find:
    // operator[] would add an entry of 0.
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

// Unlike the other contracts this one has no fields and no default: a record must implement the
// method. The list is returned by value, so a caller may change its copy freely.
struct IAbTestRewardSettingsData : virtual IAdvertisingAbTestData {
    virtual std::vector<General::Abstraction::RvPlacementAbTestData> GetRewardsSettings() const = 0;
};

// The module of a name written in JSON ("RewardedVideo", "Interstitial", "Banner"); none for another name.
std::optional<AdModule> AdModuleNamed(std::string_view name);

// The A/B service fills these by their member names; a member the data leaves out keeps its value.
struct DefaultAdvertisingTestData : IInGameAdvertisingAbTestData {
    // The availability map is keyed by module names; an unknown name is an error of that member only.
    template <typename BasicJson, std::enable_if_t<::Orvo::JsonDetail::IsJson<BasicJson>, int> = 0>
    friend void to_json(BasicJson& json, const DefaultAdvertisingTestData& value) {
        json = BasicJson::object();
        // Built as an object even when the map is empty, so an empty map is written as an empty
        // object and not as null, which from_json would treat as missing.
        BasicJson info = BasicJson::object();
        // The names written here have to be ones that AdModuleNamed accepts, or the record could
        // not be read back.
        for (const auto& [module, seconds] : value.advertisingAvailabilityEventInfo)
            info[ToString(module)] = ::Orvo::JsonDetail::WriteValue(seconds);
        json["advertisingAvailabilityEventInfo"] = std::move(info);
        json["minLevelForBannerShowing"] = value.minLevelForBannerShowing;
        json["minLevelForInterstitialShowing"] = value.minLevelForInterstitialShowing;
        json["delayBetweenInterstitials"] = ::Orvo::JsonDetail::WriteValue(value.delayBetweenInterstitials);
        json["isNeedShowInactivityInterstitial"] = value.isNeedShowInactivityInterstitial;
        json["delayBetweenInactivityInterstitials"] =
            ::Orvo::JsonDetail::WriteValue(value.delayBetweenInactivityInterstitials);
        json["maxWaterfallKeywords"] = value.maxWaterfallKeywords;
    }
    template <typename BasicJson, std::enable_if_t<::Orvo::JsonDetail::IsJson<BasicJson>, int> = 0>
    friend void from_json(const BasicJson& json, DefaultAdvertisingTestData& value) {
        ::Orvo::JsonDetail::RequireObject(json.is_object(), "DefaultAdvertisingTestData");
        // A null counts as missing and leaves the current map as it is, while an empty object goes
        // on and clears it.
        if (auto it = json.find("advertisingAvailabilityEventInfo"); it != json.end() && !it->is_null()) {
            std::map<std::string, float> named;
            ::Orvo::JsonDetail::ReadField(json, "advertisingAvailabilityEventInfo", named);
            // Filled aside and moved in only after every name is known, so a bad name leaves the
            // old map whole.
            std::map<AdModule, float> info;
            for (const auto& [name, seconds] : named) {
                std::optional<AdModule> module = AdModuleNamed(name);
                if (!module)
                    throw ::Orvo::JsonError("advertisingAvailabilityEventInfo: no advert module is named '" +
                                            name + "'");
                info[*module] = seconds;
            }
            // The map is replaced, not merged: data that gives only Banner as 8 leaves that one
            // entry, and the defaults of 10 and 15 for the other two modules are gone.
            value.advertisingAvailabilityEventInfo = std::move(info);
        }
        ::Orvo::JsonDetail::ReadField(json, "minLevelForBannerShowing", value.minLevelForBannerShowing);
        ::Orvo::JsonDetail::ReadField(json, "minLevelForInterstitialShowing",
                                      value.minLevelForInterstitialShowing);
        ::Orvo::JsonDetail::ReadField(json, "delayBetweenInterstitials", value.delayBetweenInterstitials);
        ::Orvo::JsonDetail::ReadField(json, "isNeedShowInactivityInterstitial",
                                      value.isNeedShowInactivityInterstitial);
        ::Orvo::JsonDetail::ReadField(json, "delayBetweenInactivityInterstitials",
                                      value.delayBetweenInactivityInterstitials);
        ::Orvo::JsonDetail::ReadField(json, "maxWaterfallKeywords", value.maxWaterfallKeywords);
    }
};
struct DefaultInterstitialForGameStateTestData : IInterstitialForGameStateAbTestData {
    // The fields are listed by hand, so a flag added to the contract must be added here as well to
    // take part in the JSON.
    ORVO_JSON_FIELDS(DefaultInterstitialForGameStateTestData, isNeedShowInterstitialBeforeResult,
                     isNeedShowInterstitialAfterResult, isNeedShowInterstitialAfterBackground,
                     isNeedShowInGameRestartInterstitial, isNeedShowInterstitialAfterSegment)
};
struct DefaultInterstitialForPlacementsTestData : IInterstitialForPlacementsAbTestData {
    ORVO_JSON_FIELDS(DefaultInterstitialForPlacementsTestData, isNeedShowSettingsOpenInterstitials,
                     isNeedShowSettingsCloseInterstitials, isNeedShowGalleryOpenInterstitials,
                     isNeedShowGalleryCloseInterstitials, isNeedShow9ChestInterstitial)
};

// A forward declaration is enough, because a shared_ptr can be held and copied without the full
// type; code that calls through it needs the definition.
class IAdvertisingNecessaryInfo;

// Everything the advertising manager is configured with, registered before the start-up queue runs.
class AdvertisingManagerSettings : public General::Abstraction::IAdvertisingManagerSettings {
public:
    // This field and the next four match the parameters of AdvertisingManager::Initialize in type
    // and order, so a change to one side has to be made on the other.
    std::vector<std::shared_ptr<IAdvertisingService>> AdServices;
    std::shared_ptr<IAdvertisingNecessaryInfo> AdvertisingInfo;
    // The manager refuses to start without one.
    std::vector<std::shared_ptr<IAdvertisingAbTestData>> AbTestData;
    std::vector<AdAvailabilityParameter> AdAvailabilityParameters;
    std::vector<AdPlacementModel> AdvertisingPlacements;
    // Not among the parameters of Initialize, so code that needs it has to read it from this
    // object.
    bool ShouldSendMarketingOptimizationEvents = false;
};

} // namespace Modules::Advertising
