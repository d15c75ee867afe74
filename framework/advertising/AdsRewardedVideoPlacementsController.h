#pragma once

#include "framework/core/Abstraction/RewardedVideo.h"

#include <map>
#include <string>

namespace Modules::Advertising {

// What a rewarded-video placement gives at a player level: an opening sequence, then a repeating loop.
class AdsRewardedVideoPlacementsController {
public:
    using Settings = General::Abstraction::AbTestRvSettings;

    explicit AdsRewardedVideoPlacementsController(std::map<std::string, Settings> abTestRewardSettingsData)
        : remoteRewardsSettings(std::move(abTestRewardSettingsData)) {}

    // Throws std::invalid_argument for an unknown placement or a level below 1.
    General::Abstraction::RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement,
                                                                              int level) const;

private:
    std::map<std::string, Settings> remoteRewardsSettings;
};

} // namespace Modules::Advertising
