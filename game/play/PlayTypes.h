#pragma once

namespace Tumblix {

// Start-up hook: makes level play's components (the level, its camera and backdrop, its scenes, the HUD and
// the tutorial overlay) known to templates. Runs once; later calls do nothing.
void RegisterPlayTypes();

} // namespace Tumblix
