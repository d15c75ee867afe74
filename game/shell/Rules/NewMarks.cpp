/*
 * Decides which skins carry a "new" mark: one not yet stored as shown qualifies as an unlocked
 * daily reward or once the player has earned its stars, and Show ends the mark by storing the
 * skin.
 */
#include "game/shell/Rules/NewMarks.h"

#include "framework/core/Storage/CustomPrefstore.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Skins/Skins.h"

#include <algorithm>
#include <vector>

namespace Tumblix {

using Modules::General::CustomPrefstore;

bool NewMarks::ShouldShow(SkinType type) {
    std::vector<SkinType> shown = CustomPrefstore::GetObjectValue(DataKey, std::vector<SkinType>{});
    if (std::find(shown.begin(), shown.end(), type) != shown.end())
        return false;
    const SkinPurchase* purchase = Skins::GetPurchase(type);
    if (!purchase)
        return false;
    if (purchase->type == SkinPurchase::Type::DailyReward && Player::IsSkinUnlocked(type))
        return true;
    // Zero or less means no star condition; without this check such a skin would pass the
    // comparison below with no stars earned.
    if (purchase->needStars <= 0)
        return false;
    return Player::GetEarnedStars() >= purchase->needStars;
}

void NewMarks::Show(SkinType type) {
    std::vector<SkinType> shown = CustomPrefstore::GetObjectValue(DataKey, std::vector<SkinType>{});
    shown.push_back(type);
    CustomPrefstore::SetObjectValue(DataKey, shown, false);
}

int NewMarks::NotSeenCount() {
    // The result is dropped: the call is made for its effect and stays ahead of the read of
    // SkinTypes.
    Skins::GetSkins();
    return static_cast<int>(std::count_if(Skins::SkinTypes.begin(), Skins::SkinTypes.end(),
                                          [](SkinType type) { return ShouldShow(type); }));
}

} // namespace Tumblix
