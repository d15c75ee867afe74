/*
 * Answers both time scales by trying the static override before the asset.
 */
#include "game/shell/Config/GameConfig.h"

#include "engine/math/Maths.h"

namespace Tumblix {

float GameConfig::GuiTimeScale() {
    // An override of 0 counts as unset, so it can't freeze the interface.
    if (!Orvo::Maths::Approximately(currentGuiTimeScale, 0.0f))
        return currentGuiTimeScale;
    return Instance().guiTimeScale;
}

float GameConfig::GetGameplayTimeScale(GameMode mode) {
    if (!Orvo::Maths::Approximately(currentGameplayTimeScale, 0.0f))
        return currentGameplayTimeScale;
    for (const ModeTimeScale& entry : Instance().timeScales)
        if (entry.mode == mode)
            return entry.timeScale;
    return 1.0f;
}

} // namespace Tumblix
