/*
 * Finds a placement's reward and picks its show state for a player level, first from the opening
 * list and then from the loop.
 */
#include "framework/advertising/AdsRewardedVideoPlacementsController.h"

#include <stdexcept>

namespace Modules::Advertising {

using General::Abstraction::RewardedVideoShowingAdsState;

General::Abstraction::RewardedVideoPlacementSettings
AdsRewardedVideoPlacementsController::GetPlacementSettings(const std::string& placement, int level) const {
    auto found = remoteRewardsSettings.find(placement);
    if (found == remoteRewardsSettings.end())
        throw std::invalid_argument("Placement " + placement + " is not valid");
    // Must come before the cast to size_t, which would turn -1 into a huge index, and level 0
    // would read before the first element.
    if (level <= 0)
        throw std::invalid_argument("Not valid level for " + placement);
    const Settings& settings = found->second;
    const size_t main = settings.RewardedMain.size();
    const size_t loop = settings.RewardedLoop.size();
    const size_t index = static_cast<size_t>(level);
    RewardedVideoShowingAdsState state = RewardedVideoShowingAdsState::None;
    if (index <= main)
        state = settings.RewardedMain[index - 1];
    else if (loop > 0)
        state = settings.RewardedLoop[(index - main - 1) % loop];
    General::Abstraction::RewardedVideoPlacementSettings result;
    result.showAdsState = state;
    result.reward = settings.RewardValue;
    return result;
}

} // namespace Modules::Advertising
