#pragma once

namespace Core {

// Start-up hook: makes the runtime's components known to templates and the pools (effects, visual effects,
// particle sounds) and its state-machine behaviours known to authored animators. Safe to call again.
void RegisterRuntimeTypes();

} // namespace Core
