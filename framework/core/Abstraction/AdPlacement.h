#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Modules::General::Abstraction {

enum class AdModule : int32_t { None = 0, RewardedVideo = 1, Interstitial = 2, Banner = 4 };

constexpr AdModule operator|(AdModule a, AdModule b) {
    return static_cast<AdModule>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr AdModule operator&(AdModule a, AdModule b) {
    return static_cast<AdModule>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

using PlacementCheck = std::function<bool(const std::string& placement)>;

// One named availability rule of one ad module; a placement's rules are tested by ascending priority.
class AdAvailabilityParameter {
public:
    AdAvailabilityParameter(AdModule parameterModule, std::string parameterName,
                            PlacementCheck availabilityFunc, int priority = 0)
        : availabilityCheckFunc(std::move(availabilityFunc)), ParameterModule(parameterModule),
          ParameterName(std::move(parameterName)), Priority(priority) {}

    bool IsAvailable(const std::string& placement) const { return availabilityCheckFunc(placement); }

private:
    PlacementCheck availabilityCheckFunc;

public:
    AdModule ParameterModule;
    std::string ParameterName;
    int Priority = 0;
};

// A placement as settings describe it; it may extend the rules of an existing placement.
class AdPlacementModel {
public:
    AdPlacementModel(AdModule placementModule, std::string placementName,
                     std::vector<std::string> availabilityParametersKeys = {},
                     PlacementCheck placementAvailabilityChecker = {})
        : placementModule(placementModule), placementName(std::move(placementName)),
          availabilityParametersKeys(std::move(availabilityParametersKeys)),
          placementAvailabilityChecker(std::move(placementAvailabilityChecker)) {}
    AdPlacementModel(AdModule placementModule, std::string placementName, std::string existedPlacementName,
                     std::vector<std::string> availabilityParametersKeys = {},
                     PlacementCheck placementAvailabilityChecker = {})
        : AdPlacementModel(placementModule, std::move(placementName), std::move(availabilityParametersKeys),
                           std::move(placementAvailabilityChecker)) {
        this->existedPlacementName = std::move(existedPlacementName);
    }

    AdModule PlacementModule() const { return placementModule; }
    const std::string& PlacementName() const { return placementName; }
    // Empty when the placement extends none.
    const std::string& ExistedPlacementName() const { return existedPlacementName; }
    const std::vector<std::string>& AvailabilityParametersKeys() const { return availabilityParametersKeys; }
    const PlacementCheck& PlacementAvailabilityChecker() const { return placementAvailabilityChecker; }

private:
    AdModule placementModule;
    std::string placementName;
    std::string existedPlacementName;
    std::vector<std::string> availabilityParametersKeys;
    PlacementCheck placementAvailabilityChecker;
};

// Names of the predefined placements.
struct AdPlacementType {
    static constexpr const char* GalleryOpen = "GalleryOpen";
    static constexpr const char* GalleryClose = "GalleryClose";
    static constexpr const char* SettingsOpen = "SettingsOpen";
    static constexpr const char* SettingsClose = "SettingsClose";
    static constexpr const char* Background = "Background";
    static constexpr const char* Inactivity = "Inactivity";
    static constexpr const char* BeforeResult = "BeforeResult";
    static constexpr const char* AfterResult = "AfterResult";
    static constexpr const char* InGameRestart = "InGameRestart";
    static constexpr const char* NineChests = "9ChestInterstitial";
    static constexpr const char* NextLevelSegment = "NextLevelSegment";
    static constexpr const char* DefaultPlacement = "Default";
    static constexpr const char* DefaultPlacementWithoutTimeAndMinLevelLimit =
        "Default_WithoutTimeAndMinLevelLimit";
    static constexpr const char* DefaultCrossPromoPlacement = "DefaultCrossPromo";
};

} // namespace Modules::General::Abstraction
