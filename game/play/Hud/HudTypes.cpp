#include "game/play/Hud/HudTypes.h"

namespace Tumblix {

void RegisterHudTypes() {}

} // namespace Tumblix
