#include "game/shell/Config/GameConfig.h"

#include "engine/math/Mathf.h"

namespace Tumblix {

float GameConfig::GuiTimeScale() {
    if (!Orvo::Mathf::Approximately(currentGuiTimeScale, 0.0f))
        return currentGuiTimeScale;
    return Instance().guiTimeScale;
}

float GameConfig::GetGameplayTimeScale(GameMode mode) {
    if (!Orvo::Mathf::Approximately(currentGameplayTimeScale, 0.0f))
        return currentGameplayTimeScale;
    for (const ModeTimeScale& entry : Instance().timeScales)
        if (entry.mode == mode)
            return entry.timeScale;
    return 1.0f;
}

} // namespace Tumblix
