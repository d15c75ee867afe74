#pragma once

#include "framework/core/Abstraction/AdPlacement.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Modules::Advertising {

using General::Abstraction::AdAvailabilityParameter;
using General::Abstraction::AdModule;
using General::Abstraction::AdPlacementModel;
using General::Abstraction::AdPlacementType;
using General::Abstraction::PlacementCheck;

struct AdAvailabilityParameterType {
    static constexpr const char* DefaultParameter = "Default";
    static constexpr const char* PersonalDataNotDeleted = "PersonalDataNotDeleted";
    static constexpr const char* DelayBetweenInterstitials = "DelayBetweenInterstitials";
    static constexpr const char* MinLevelForIntestitialShowing = "MinLevelForIntestitialShowing";
    static constexpr const char* GalleryOpenInterstitialAvailable = "GalleryOpenInterstitialAvailable";
    static constexpr const char* GalleryCloseInterstitialAvailable = "GalleryCloseInterstitialAvailable";
    static constexpr const char* SettingsOpenInterstitialAvailable = "SettingsOpenInterstitialAvailable";
    static constexpr const char* SettingsCloseInterstitialAvailable = "SettingsCloseInterstitialAvailable";
    static constexpr const char* AfterBackgroundInterstitialAvailable =
        "AfterBackgroundInterstitialAvailable";
    static constexpr const char* BeforeResultInterstitialAvailable = "BeforeResultInterstitialAvailable";
    static constexpr const char* AfterResultInterstitialAvailable = "AfterResultInterstitialAvailable";
    static constexpr const char* InGameRestartInterstitialAvailable = "InGameRestartInterstitialAvailable";
    static constexpr const char* NineChestInterstitialAvailable = "NineChestInterstitialAvailable";
    static constexpr const char* InactivityInterstitialAvailable = "InactivityInterstitialAvailable";
    static constexpr const char* InterstitialBetweenLevelSegmentsAvailable =
        "InterstitialBetweenLevelSegmentsAvailable";
    static constexpr const char* DelayBetweenInactivityInterstitials = "DelayBetweenInactivityInterstitials";
    static constexpr const char* CrossPromoAbTestDataExist = "CrossPromoAbTestDataExist";
    static constexpr const char* UpdateCrossPromoDailyData = "UpdateCrossPromoDailyData";
    static constexpr const char* CrossPromoPresentationOffset = "CrossPromoPresentationOffset";
    static constexpr const char* CrossPromoDailyLimit = "CrossPromoDailyLimit";
    static constexpr const char* DefaultCrossPromoAvailability = "DefaultCrossPromoAvailability";
    static constexpr const char* MinLevelForBannerShowing = "MinLevelForBannerShowing";
};

struct AdAvailabilityErrorType {
    static constexpr const char* NoAdAvailable = "NoAdAvailable";
    static constexpr const char* AdIsShowing = "AdIsShowing";
    static constexpr const char* NoAdServiceAvailable = "NoAdServiceAvailable";
    static constexpr const char* NoInternet = "NoInternet";
    static constexpr const char* BlockedBy = "BlockedBy_";
};

class AdAvailabilityParametersLib {
public:
    // A name already there for the module is replaced, with a warning.
    void Add(const AdAvailabilityParameter& availabilityParameter);
    void Add(const std::vector<AdAvailabilityParameter>& availabilityParameters);
    // Throws std::out_of_range for a module or name not in the library.
    const AdAvailabilityParameter& GetAdAvailabilityParameter(AdModule adModule,
                                                              const std::string& key) const;

private:
    std::map<AdModule, std::map<std::string, AdAvailabilityParameter>> adParameters;
};

// A named list of rules, tested by ascending priority, and an optional extra check. A child copies its
// parent's rules as they are when it is made and asks the parent's check as it is at each test.
class AdPlacementSpec {
public:
    AdPlacementSpec(AdModule placementModule, std::string placementName,
                    std::vector<AdAvailabilityParameter> availabilityParameters,
                    PlacementCheck placementAvailabilityChecker);
    AdPlacementSpec(std::string placementName, const std::shared_ptr<AdPlacementSpec>& parent,
                    std::vector<AdAvailabilityParameter> availabilityParameters,
                    PlacementCheck placementAvailabilityChecker);

    AdModule PlacementModule() const { return placementModule; }
    const std::string& PlacementName() const { return placementName; }
    const std::vector<AdAvailabilityParameter>& AdAvailabilityParameters() const { return parameters; }
    const PlacementCheck& PlacementAvailabilityChecker() const { return checker; }
    void SetPlacementAvailabilityChecker(PlacementCheck value) { checker = std::move(value); }
    void AddParameter(const AdAvailabilityParameter& parameter);

    // Stops at the first failing rule; the check runs only when all pass.
    bool IsAvailable() const;
    bool IsAvailableByConfig() const;

private:
    void Sort();

    AdModule placementModule;
    std::string placementName;
    std::vector<AdAvailabilityParameter> parameters;
    PlacementCheck checker;
};

class AdPlacementsController {
public:
    void AddPlacement(std::shared_ptr<AdPlacementSpec> placementSpec);
    std::shared_ptr<AdPlacementSpec> GetPlacement(AdModule adModule, const std::string& placementName) const;
    // An unknown name is served by a copy of the module's "Default", made once and kept.
    bool IsAdModuleByPlacementAvailable(AdModule adModule, const std::string& placementName);
    bool IsAdModuleByPlacementConfigAvailable(AdModule adModule, const std::string& placementName) const;

private:
    std::map<AdModule, std::map<std::string, std::shared_ptr<AdPlacementSpec>>> advertisingPlacements;
};

class AdPlacementBuilder {
public:
    AdPlacementBuilder(const AdAvailabilityParametersLib& lib, const AdPlacementsController& placements)
        : availabilityParametersLib(lib), placementsController(placements) {}
    // Throws std::out_of_range for a missing parameter, std::invalid_argument for a missing parent.
    std::shared_ptr<AdPlacementSpec> CreatePlacementSpec(const AdPlacementModel& placementModel) const;

private:
    const AdAvailabilityParametersLib& availabilityParametersLib;
    const AdPlacementsController& placementsController;
};

// Daily bookkeeping of the cross-promotion interstitial, in stored settings.
struct CrossPromoDailyData {
    static constexpr const char* TimesShownKey = "interstitialTimesShown";
    static constexpr const char* FirstShownKey = "interstitialFirstShown";
    static constexpr int64_t WindowSeconds = 86400;

    static int CountInterstitialShownPerDay();
    static void SetCountInterstitialShownPerDay(int value);
    static int FirstInterstitialShownDataInSeconds();
    static void SetFirstInterstitialShownDataInSeconds(int value);
    // Starts a new window once more than a day has passed since its first show.
    static void Roll(int64_t nowSeconds);
    static int64_t NowSeconds();
};

} // namespace Modules::Advertising
