/*
 * Builds the list of visible modes on first use and answers the mode queries from it. Enabled
 * joins the authored list with the remote one and caches the result, and the other methods reach
 * that cache directly or through Find. Whether a mode is open is worked out anew on each call from
 * the player's stars, so it can change while the list stays the same.
 */
#include "game/shell/Modes/ModesInfo.h"

#include "engine/base/ProcessState.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "game/shell/Config/GameModeExtension.h"
#include "game/shell/Firebase/Firebase.h"
#include "game/shell/Player/Player.h"

namespace Tumblix {

const std::vector<ModesInfo::ModeInfo>& ModesInfo::Enabled() {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        // Both are dropped together, so the next call reads the asset and the remote text again.
        enabledModesInfos.reset();
        Asset.Forget();
    });
    // An empty list is a valid cached result; the optional tells it apart from a list not built
    // yet.
    if (enabledModesInfos)
        return *enabledModesInfos;
    std::vector<Data> remote;
    std::string text = Firebase::GetRemoteSettingsString(RemoteKeys::Modes);
    try {
        if (!text.empty())
            remote = Orvo::FromJsonText<std::vector<Data>>(text);
    } catch (const std::exception& error) {
        // After a failed read the remote list is still empty, so no mode passes the merge below.
        Modules::General::CustomDebug::LogError(std::string("[ModesInfo] remote \"") + RemoteKeys::Modes +
                                                "\" is unreadable: " + error.what());
    }
    std::vector<ModeInfo> merged;
    // The authored order is kept, and a mode without a remote record is left out. The first record
    // with the mode's name decides: if it is disabled, a later enabled one does not count.
    for (const ModeInfo& authored : Asset.Value().modesInfos) {
        std::string name = GameModeExtension::ToName(authored.mode);
        for (const Data& record : remote) {
            if (record.mode != name)
                continue;
            if (record.enable) {
                ModeInfo entry = authored;
                entry.needStars = record.need_stars;
                merged.push_back(std::move(entry));
            }
            break;
        }
    }
    enabledModesInfos = std::move(merged);
    return *enabledModesInfos;
}

const ModesInfo::ModeInfo* ModesInfo::Find(GameMode mode) {
    for (const ModeInfo& info : Enabled())
        if (info.mode == mode)
            return &info;
    // A found pointer leads into the cached list and is valid until the reset drops it.
    return nullptr;
}

std::vector<GameMode> ModesInfo::GetModes() {
    std::vector<GameMode> modes;
    for (const ModeInfo& info : Enabled())
        modes.push_back(info.mode);
    return modes;
}

std::vector<GameMode> ModesInfo::GetOpenModes() {
    std::vector<GameMode> modes;
    for (const ModeInfo& info : Enabled())
        if (IsModeOpen(info.mode))
            modes.push_back(info.mode);
    return modes;
}

bool ModesInfo::IsModeOpen(GameMode mode) {
    // A mode outside the merged list needs 0 stars and so passes this test. GetOpenModes avoids
    // that case by starting from the merged list.
    return Player::GetEarnedStars() >= GetRequiredStars(mode);
}

std::string ModesInfo::GetTitle(GameMode mode) {
    const ModeInfo* info = Find(mode);
    return info ? info->title : std::string();
}

std::string ModesInfo::GetIcon(GameMode mode) {
    const ModeInfo* info = Find(mode);
    return info ? info->icon : std::string();
}

int ModesInfo::GetRequiredStars(GameMode mode) {
    const ModeInfo* info = Find(mode);
    return info ? info->needStars : 0;
}

} // namespace Tumblix
