#pragma once

namespace Tumblix {

// The level HUD, the shot-adding module and the last-chance popup, for templates.
void RegisterHudTypes();

} // namespace Tumblix
