#pragma once

namespace Tumblix {

// Start-up hook: makes the shell's state-machine behaviours known to authored animators. Safe to call again.
void RegisterShellTypes();

} // namespace Tumblix
