#pragma once

namespace Orvo {

// Joins the worker threads of the process's stand-ins (remote config, dependency check, installations).
// Run once the frames stop and before the engine goes: a callback still running reaches a live scheduler,
// and none is left running into the teardown.
void WaitForStandInWorkers();

} // namespace Orvo
