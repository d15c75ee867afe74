#include "game/shell/Config/GameConfig.h"

#include "engine/math/Mathf.h"

namespace Tumblix {

float GameConfig::GuiTimeScale() {
    if (!Orvo::Mathf::Approximately(currentGuiTimeScale, 0.0f))
        return currentGuiTimeScale;
    return Instance().guiTimeScale;
}

} // namespace Tumblix
