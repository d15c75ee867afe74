#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/Scheduling/SchedulerTarget.h"

#include <atomic>
#include <memory>

namespace Modules::General {

namespace Abstraction {
class IScheduler;
}

// One scheduled call: a repeating call every Interval seconds, or a one-shot call after Interval seconds
// (AutoRemove). Target and Method are fixed at creation; the other fields are atomics because re-scheduling
// and pausing may come from other threads while the main thread's tick counts them.
class SchedulerTask : public std::enable_shared_from_this<SchedulerTask> {
public:
    using Selector = Orvo::Delegate<void()>;

    SchedulerTask(SchedulerTarget target, Selector method, float interval, bool unscaled)
        : SchedulerTask(std::move(target), std::move(method), interval, unscaled, false) {}
    SchedulerTask(SchedulerTarget target, Selector method, float interval, bool unscaled, bool autoRemove)
        : Target(std::move(target)), Method(std::move(method)), Interval(interval), AutoRemove(autoRemove),
          IsNeedUnscaledDeltaTime(unscaled) {}
    SchedulerTask(const SchedulerTask&) = delete;
    SchedulerTask& operator=(const SchedulerTask&) = delete;

    const SchedulerTarget Target;
    const Selector Method;
    std::atomic<float> Interval;
    std::atomic<float> Elapsed{0.0f};
    const bool AutoRemove;
    std::atomic<bool> Paused{false};
    const bool IsNeedUnscaledDeltaTime;

    // Counts the step and fires at most once, keeping the remainder. A one-shot task unschedules itself from
    // `owner` before it calls Method (a throwing Method still leaves). Main thread.
    void CustomUpdate(float deltaTime);
    // Interval - Elapsed, within 0..Interval.
    float GetRemainingTime() const;

    bool Matches(const SchedulerTarget& target, const Selector& selector) const {
        return Target == target && Method == selector;
    }

private:
    friend class Scheduler;
    // The scheduler that runs this task; a one-shot task leaves that scheduler, whichever is the instance.
    Abstraction::IScheduler* owner = nullptr;
};

} // namespace Modules::General
