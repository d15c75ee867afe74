#pragma once

#include "game/shell/Records/SkinType.h"

#include <string>

namespace Tumblix {

// One fixed skin offered for free once the player has completed enough levels.
class FreeSkin {
public:
    static constexpr SkinType freeSkin = static_cast<SkinType>(5);

    // The icon's texture path; empty when the catalogue lacks the skin.
    static std::string SkinIcon();
    static bool ShouldShowPopup();
    static void Claim(bool setAsCurrent);
};

} // namespace Tumblix
