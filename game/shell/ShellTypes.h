#pragma once

namespace Tumblix {

// Start-up hook: makes the shell's widgets known to templates and its state-machine behaviours to authored
// animators. Safe to call again.
void RegisterShellTypes();

} // namespace Tumblix
