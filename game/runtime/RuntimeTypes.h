#pragma once

namespace Core {

// Start-up hook: makes the runtime's components known to templates and the pools (the boot scene's switch,
// effects, visual effects, particle sounds, announcers, screen widgets and property actions) and its
// state-machine behaviours known to authored animators. Runs once; later calls do nothing.
void RegisterRuntimeTypes();

} // namespace Core
