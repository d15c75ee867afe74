#pragma once

#include "app/AppOptions.h"

namespace Tumblix::App {

// Boots the engine with its systems, runs frames until told to stop and shuts down cleanly (stored settings
// are saved when the application pauses and when it quits). Returns the process exit status.
int RunGame(const AppOptions& options);

} // namespace Tumblix::App
