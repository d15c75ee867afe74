#pragma once

namespace Tumblix {

// Start-up hook: makes the shell's widgets, screens, popups and scenes known to templates, its state-machine
// behaviours to authored animators and its advertising manager to the start-up queue. Runs once; later calls
// do nothing.
void RegisterShellTypes();

} // namespace Tumblix
