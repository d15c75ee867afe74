#pragma once

#include "framework/core/Scheduling/SchedulerTarget.h"

#include "engine/base/Delegate.h"

#include <memory>

namespace Modules::General {
class SchedulerTask;
}

namespace Modules::General::Abstraction {

// Timed and repeating calls run on the main thread, grouped by the target they are scheduled for. A call is
// known by its (target, selector) pair: the same target and an equal callback.
// Scheduling and unscheduling are safe from any thread.
class IScheduler {
public:
    using Selector = Orvo::Delegate<void()>;

    virtual ~IScheduler() = default;

    // Every pInterval seconds; an existing call of the pair gets the new interval and starts counting anew.
    virtual void ScheduleMethod(SchedulerTarget target, Selector selector, float pInterval,
                                bool isNeedUnscaledDeltaTime = false) = 0;
    // On every tick, in scaled time.
    virtual void ScheduleMethod(SchedulerTarget target, Selector selector) = 0;
    // Once, after delay seconds; every call makes a new task, also for a pair already scheduled.
    virtual std::shared_ptr<SchedulerTask> CallMethodWithDelay(SchedulerTarget target, Selector selector,
                                                               float delay,
                                                               bool isNeedUnscaledDeltaTime = false) = 0;
    // Once, at the next tick on the main thread, from whatever thread calls it.
    virtual std::shared_ptr<SchedulerTask> CallMethodFromOrvoThread(SchedulerTarget target,
                                                                    Selector selector) = 0;
    virtual void UnscheduleAllMethodForTarget(SchedulerTarget target) = 0;
    virtual void UnscheduleMethod(SchedulerTarget target, const Selector& selector) = 0;
    virtual void UnscheduleTask(const std::shared_ptr<SchedulerTask>& unTask) = 0;
    virtual void PauseMethod(SchedulerTarget target, const Selector& selector) = 0;
    virtual void UnpauseMethod(SchedulerTarget target, const Selector& selector) = 0;
    virtual void PauseAllMethodForTarget(SchedulerTarget target) = 0;
    virtual void UnpauseAllMethodForTarget(SchedulerTarget target) = 0;
};

} // namespace Modules::General::Abstraction
