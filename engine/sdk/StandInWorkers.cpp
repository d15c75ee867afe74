#include "engine/sdk/StandInWorkers.h"

#include "engine/sdk/AppDependencyCheckStandIn.h"
#include "engine/sdk/InstallationsStandIn.h"
#include "engine/sdk/RemoteConfigStandIn.h"

namespace Orvo {

void WaitForStandInWorkers() {
    RemoteConfigStandIn::Default().WaitUntilIdle();
    AppDependencyCheckStandIn::Default().WaitUntilIdle();
    InstallationsStandIn::Default().WaitUntilIdle();
}

} // namespace Orvo
