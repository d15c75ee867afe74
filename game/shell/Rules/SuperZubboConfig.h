#pragma once

#include "engine/json/Json.h"
#include "framework/core/AssetLinks/AssetResource.h"
#include "game/shell/Config/ResourceAsset.h"

#include <string>

namespace Tumblix {

class SkinConfig;

// The super-figure booster: its remote gem price, the authored count and look of the figures it adds, the
// free first offer and the daily uses a rewarded video can buy (settings asset "SuperZubboConfig").
struct SuperZubboConfig {
    static constexpr const char* SuperZubbosTodayKey = "SuperZubbosToday";
    static constexpr const char* LastSuperZubboUseDateKey = "LastSuperZubboUseDate";
    static constexpr const char* TutorialCompletedKey = "SuperZubboTutorialCompleted";

    int addedSuperZubbos = 0;
    // Authored as the resource path of a skin template.
    std::string skin;

    static inline ResourceAsset<SuperZubboConfig> Asset{"SuperZubboConfig"};

    static int Price();
    static int AddedSuperZubbos() { return Asset.Value().addedSuperZubbos; }
    // Null when the link holds no skin.
    static SkinConfig* Skin();
    static bool WasSuperZubboTutorialCompleted();
    static void SetWasSuperZubboTutorialCompleted(bool value);
    static bool IsVideoAvailable();
    static void GetForVideo();
    // Video uses today (local calendar day).
    static int TodayCount();

    ORVO_JSON_FIELDS(SuperZubboConfig, addedSuperZubbos, skin)
};

} // namespace Tumblix
