#pragma once

#include "engine/json/Json.h"
#include "framework/core/AssetLinks/AssetResource.h"
#include "game/level/Levels/GameMode.h"
#include "game/shell/Config/ResourceAsset.h"

#include <string>
#include <vector>

namespace Tumblix {

// The level backgrounds per mode, the settings asset "Backgrounds". Within a group the entries rise in
// levelIndex; an entry holds from its level up to the next entry's.
struct Backgrounds {
    struct BackgroundInfo {
        int levelIndex = 0;
        // Authored as the background's resource path.
        Modules::General::AssetResource background;
    };
    struct BackgroundsGroup {
        GameMode gameMode = GameMode::None;
        std::vector<BackgroundInfo> backgrounds;
        ORVO_JSON_FIELDS(BackgroundsGroup, gameMode, backgrounds)
    };

    std::vector<BackgroundsGroup> backgrounds;

    static inline ResourceAsset<Backgrounds> Asset{"Backgrounds"};

    // The last entry of the mode's group at or below levelIndex. Null for a mode without a group or a
    // level before the group's first entry (the authored asset starts every group at level 0).
    Modules::General::AssetResource* Get(GameMode mode, int levelIndex);

    ORVO_JSON_FIELDS(Backgrounds, backgrounds)
};

template <typename BasicJson>
void from_json(const BasicJson& json, Backgrounds::BackgroundInfo& info) {
    Orvo::JsonDetail::ReadField(json, "levelIndex", info.levelIndex);
    std::string path;
    Orvo::JsonDetail::ReadField(json, "background", path);
    info.background = Modules::General::AssetResource(path);
}
template <typename BasicJson>
void to_json(BasicJson& json, const Backgrounds::BackgroundInfo& info) {
    json["levelIndex"] = info.levelIndex;
    json["background"] = info.background.FullPath();
}

} // namespace Tumblix
