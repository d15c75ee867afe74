#pragma once

namespace Modules::General {

// Makes the server-time, geo and in-app update services known to the start-up queue, and the update
// record to the A/B settings. Call at start-up before the queue runs; again is harmless.
void RegisterPlatformQueueServices();

} // namespace Modules::General
