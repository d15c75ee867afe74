#pragma once

namespace Tumblix {

// Start-up hook: makes level play's components (the level, its camera and backdrop, its scenes, the HUD and
// the tutorial overlay) known to templates. Safe to call again.
void RegisterPlayTypes();

} // namespace Tumblix
