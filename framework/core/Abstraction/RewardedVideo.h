#pragma once

#include "engine/json/Json.h"
#include "framework/core/Abstraction/AbTestData.h"

#include <string>
#include <utility>
#include <vector>

namespace Modules::General::Abstraction {

enum class RewardedVideoShowingAdsState : int32_t {
    None = 0,       // no video is offered
    Rewarded = 1,   // a video must be watched for the reward
    FreeReward = 2, // the reward is given without a video
};

// Level n (from 1) up to the main list's length takes entry n of RewardedMain; later levels cycle
// through RewardedLoop, level n taking entry (n - length - 1) modulo the loop's length.
struct AbTestRvSettings {
    std::vector<RewardedVideoShowingAdsState> RewardedMain = {
        RewardedVideoShowingAdsState::None, RewardedVideoShowingAdsState::FreeReward,
        RewardedVideoShowingAdsState::None, RewardedVideoShowingAdsState::Rewarded};
    std::vector<RewardedVideoShowingAdsState> RewardedLoop = {RewardedVideoShowingAdsState::Rewarded,
                                                              RewardedVideoShowingAdsState::None};
    float RewardValue = 50.0f;

    ORVO_JSON_FIELDS(AbTestRvSettings, RewardedMain, RewardedLoop, RewardValue)
};

class RvPlacementAbTestData {
public:
    RvPlacementAbTestData(std::string placementName, AbTestRvSettings rvSettings)
        : placementName(std::move(placementName)), rvSettings(std::move(rvSettings)) {}

    const std::string& PlacementName() const { return placementName; }
    const AbTestRvSettings& RvSettings() const { return rvSettings; }

private:
    std::string placementName;
    AbTestRvSettings rvSettings;
};

// The answer for one placement and level.
struct RewardedVideoPlacementSettings {
    RewardedVideoShowingAdsState showAdsState = RewardedVideoShowingAdsState::Rewarded;
    float reward = 0.0f;
};

} // namespace Modules::General::Abstraction
