/*
 * Offers one fixed skin for free: the popup is due once enough levels are completed while the skin
 * is still locked, and Claim hands it over through BuySkin with the Free source.
 */
#include "game/shell/Rules/FreeSkin.h"

#include "game/shell/Firebase/Firebase.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Skins/Skins.h"

namespace Tumblix {

std::string FreeSkin::SkinIcon() {
    const SkinPurchase* purchase = Skins::GetPurchase(freeSkin);
    return purchase ? purchase->icon : std::string();
}

bool FreeSkin::ShouldShowPopup() {
    return Player::CompletedLevesCount() >=
               Firebase::GetRemoteSettingsInt(RemoteKeys::FreeSkinsLevelUnlock) &&
           !Player::IsSkinUnlocked(freeSkin);
}

void FreeSkin::Claim(bool setAsCurrent) {
    Player::BuySkin(freeSkin, GameAnalytics::ItemGetType::Free);
    if (setAsCurrent)
        Player::SetCurrentSkin(freeSkin);
}

} // namespace Tumblix
