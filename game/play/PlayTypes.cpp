#include "game/play/PlayTypes.h"

#include "game/play/Hud/HudTypes.h"
#include "game/play/Tutorial/TutorialTypes.h"

namespace Tumblix {

void RegisterPlayTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;

    // The HUD, its shot-adding popup and the auto-aim tutorial overlay.
    RegisterHudTypes();
    RegisterTutorialTypes();
}

} // namespace Tumblix
