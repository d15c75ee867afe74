/*
 * Runs an action at once when called on the main thread, otherwise hands it to the scheduler; an
 * empty action is dropped.
 */
#include "framework/host/MainThreadContext.h"

#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/Scheduling/ThreadDispatcher.h"

namespace Modules::Vrex {

void MainThreadContext::Post(std::function<void()> action) {
    if (!action)
        return;
    if (General::ThreadDispatcher::IsMainThread()) {
        action();
        return;
    }
    // Passed by address, so it is static: the pointer stays valid after Post returns.
    static const int target = 0;
    General::Scheduler::Instance().CallMethodFromOrvoThread(static_cast<const void*>(&target),
                                                            [action = std::move(action)] { action(); });
}

} // namespace Modules::Vrex
