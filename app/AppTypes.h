#pragma once

namespace Tumblix::App {

// Start-up hook: makes the executable's own components (the blurred camera panel) known to scenes. Runs once;
// later calls do nothing.
void RegisterAppTypes();

} // namespace Tumblix::App
