/*
 * Gives each piece of work a thread of its own and joins the threads in rounds until none is left,
 * then does so for three process-wide services in turn.
 */
#include "platform/desktop/sdk/StandInWorkers.h"

#include "platform/desktop/sdk/AppDependencyCheckStandIn.h"
#include "platform/desktop/sdk/InstallationsStandIn.h"
#include "platform/desktop/sdk/RemoteConfigStandIn.h"

namespace Orvo {

void StandInWorkerThreads::Start(std::function<void()> work) {
    std::lock_guard guard(lock);
    workers.emplace_back(std::move(work));
}

void StandInWorkerThreads::JoinAll() {
    for (;;) {
        std::vector<std::thread> running;
        {
            std::lock_guard guard(lock);
            // Joining happens outside the lock, so a running worker can still call Start; its
            // thread lands in the emptied list for the next round.
            running.swap(workers);
        }
        if (running.empty())
            return;
        for (std::thread& worker : running)
            worker.join();
    }
}

void WaitForStandInWorkers() {
    RemoteConfigStandIn::Default().WaitUntilIdle();
    AppDependencyCheckStandIn::Default().WaitUntilIdle();
    InstallationsStandIn::Default().WaitUntilIdle();
}

} // namespace Orvo
