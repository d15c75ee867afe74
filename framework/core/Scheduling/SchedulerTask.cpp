/*
 * Counts a task's time toward its interval, fires it when due, and reports how much of the wait is
 * left.
 */
#include "framework/core/Scheduling/SchedulerTask.h"

#include "framework/core/Abstraction/IScheduler.h"

#include <algorithm>

namespace Modules::General {

void SchedulerTask::CustomUpdate(float deltaTime) {
    if (Target.IsEmpty() || !Method || Paused.load(std::memory_order_relaxed))
        return;
    const float interval = Interval.load(std::memory_order_relaxed);
    float elapsed = Elapsed.load(std::memory_order_relaxed) + deltaTime;
    if (elapsed < interval) {
        Elapsed.store(elapsed, std::memory_order_relaxed);
        return;
    }
    // With an interval of 0.5, 0.4 elapsed and a step of 0.3, 0.2 carries over; a step of 1.2
    // still fires once and leaves 1.1 for later ticks.
    Elapsed.store(elapsed - interval, std::memory_order_relaxed);
    if (AutoRemove && owner)
        if (auto self = weak_from_this().lock())
            owner->UnscheduleTask(self);
    Method();
}

float SchedulerTask::GetRemainingTime() const {
    const float interval = Interval.load(std::memory_order_relaxed);
    if (!(interval > 0.0f))
        return 0.0f;
    return std::clamp(interval - Elapsed.load(std::memory_order_relaxed), 0.0f, interval);
}

} // namespace Modules::General
