#pragma once

#include "engine/json/Json.h"
#include "game/level/Levels/GameMode.h"
#include "game/shell/Config/ResourceAsset.h"

#include <optional>
#include <string>
#include <vector>

namespace Tumblix {

// The modes the player can see and which are open: the authored list (settings asset "ModesInfo") merged
// once per process with the remote "modes_1_4_0", which enables each mode and sets the stars it needs.
struct ModesInfo {
    struct ModeInfo {
        GameMode mode = GameMode::None;
        std::string title;
        // The icon's texture by content path.
        std::string icon;
        // Set from the remote record, not authored.
        int needStars = 0;
        ORVO_JSON_FIELDS(ModeInfo, mode, title, icon)
    };
    // One element of the remote array; "mode" is the mode's value name.
    struct Data {
        std::string mode;
        bool enable = false;
        int need_stars = 0;
        ORVO_JSON_FIELDS(Data, mode, enable, need_stars)
    };

    std::vector<ModeInfo> modesInfos;

    static inline ResourceAsset<ModesInfo> Asset{"ModesInfo"};

    static std::vector<GameMode> GetModes();
    static std::vector<GameMode> GetOpenModes();
    static bool IsModeOpen(GameMode mode);
    // Empty for a mode left out of the merged list.
    static std::string GetTitle(GameMode mode);
    static std::string GetIcon(GameMode mode);
    // 0 for a mode left out of the merged list.
    static int GetRequiredStars(GameMode mode);

    ORVO_JSON_FIELDS(ModesInfo, modesInfos)

private:
    static const std::vector<ModeInfo>& Enabled();
    static const ModeInfo* Find(GameMode mode);
    static inline std::optional<std::vector<ModeInfo>> enabledModesInfos;
};

} // namespace Tumblix
