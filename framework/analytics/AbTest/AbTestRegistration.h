#pragma once

namespace Modules::AbTest {

// Makes the A/B test service, event sampling and the A/B data records known to the start-up queue and to
// the A/B settings. Call at start-up before the queue runs; again is harmless.
void RegisterAbTestServices();

} // namespace Modules::AbTest
