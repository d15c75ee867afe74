#include "platform/desktop/sdk/StandInWorkers.h"

#include "platform/desktop/sdk/AppDependencyCheckStandIn.h"
#include "platform/desktop/sdk/InstallationsStandIn.h"
#include "platform/desktop/sdk/RemoteConfigStandIn.h"

namespace Orvo {

void WaitForStandInWorkers() {
    RemoteConfigStandIn::Default().WaitUntilIdle();
    AppDependencyCheckStandIn::Default().WaitUntilIdle();
    InstallationsStandIn::Default().WaitUntilIdle();
}

} // namespace Orvo
