/*
 * Turns the framework scheduler's timers and posts into the Async waits and hand-offs of the HTTP
 * layer. Both delays share one routine and differ only in how a cancellation ends them; the
 * reachability wait is a loop over the non-failing delay. A timer and a cancellation may both try
 * to complete the same Async, and the first one wins. Anything that needs the scheduler goes
 * through its current instance, which may no longer exist at shutdown.
 */
#include "framework/analytics/Http/TaskExtensions.h"

#include "engine/base/Log.h"
#include "engine/platform/NetworkAvailability.h"
#include "framework/core/Abstraction/IScheduler.h"
#include "framework/core/Scheduling/Scheduler.h"

#include <stdexcept>

namespace Modules::Http {

namespace {

constexpr char NoContext[] = "Current SynchronizationContext is null.";
// Groups the layer's scheduled calls.
int timerTarget = 0;

void WaitThenComplete(int milliseconds, CancellationToken token, Async<Unit> result, bool failOnCancel) {
    // Runs only on cancellation.
    auto finish = [result, failOnCancel] {
        if (failOnCancel)
            result.TrySetException(std::make_exception_ptr(OperationCanceledException()));
        else
            result.TrySetResult(Unit{});
    };
    // Ends the wait before a timer is created.
    if (token.IsCancellationRequested()) {
        finish();
        return;
    }
    token.Register(finish);
    // The float divisor keeps fractions of a second: 250 ms becomes 0.25, where integer division
    // would give 0.
    auto timer = TaskExtensions::GetSynchronizationContext().CallMethodWithDelay(
        &timerTarget, [result] { result.TrySetResult(Unit{}); }, milliseconds / 1000.0f, true);
    // An early end (a cancellation) drops the timer, so long waits do not pile up in the scheduler.
    result.Then([timer](const Outcome<Unit>&) {
        // Looks the instance up again without throwing, since the wait may end after the scheduler
        // is gone.
        if (auto* scheduler = General::Scheduler::InstanceIfExist())
            scheduler->UnscheduleTask(timer);
    });
}

// Checks once, then calls itself again from the delay's continuation until a network appears or
// the wait is cancelled.
void PollReachability(CancellationToken token, Async<Unit> result) {
    // The cancellation callback set by WaitForInternetReachableAsync may have completed the result
    // already; this stops the polling.
    if (result.IsCompleted())
        return;
    if (Orvo::NetworkAvailability::Current() != Orvo::NetworkReachability::NotReachable) {
        result.TrySetResult(Unit{});
        return;
    }
    // This delay completes normally on a cancellation too, so the continuation has to ask the
    // token which of the two happened.
    TaskExtensions::DelayWithoutException(1000, token).Then([token, result](const Outcome<Unit>&) {
        if (token.IsCancellationRequested())
            result.TrySetException(std::make_exception_ptr(OperationCanceledException()));
        else
            PollReachability(token, result);
    });
}

} // namespace

Async<Unit> TaskExtensions::DelayWithoutException(int millisecondsTimeout,
                                                  CancellationToken cancellationToken) {
    Async<Unit> result;
    WaitThenComplete(millisecondsTimeout, std::move(cancellationToken), result, false);
    return result;
}

Async<Unit> TaskExtensions::Delay(int millisecondsTimeout, CancellationToken cancellationToken) {
    Async<Unit> result;
    WaitThenComplete(millisecondsTimeout, std::move(cancellationToken), result, true);
    return result;
}

Async<Unit> TaskExtensions::WaitForInternetReachableAsync(CancellationToken cancellationToken) {
    Async<Unit> result;
    if (cancellationToken.IsCancellationRequested()) {
        result.TrySetException(std::make_exception_ptr(OperationCanceledException()));
        return result;
    }
    // Tied straight to the result, so that a cancellation ends the wait without depending on the
    // next poll.
    cancellationToken.Register(
        [result] { result.TrySetException(std::make_exception_ptr(OperationCanceledException())); });
    PollReachability(std::move(cancellationToken), result);
    return result;
}

General::Abstraction::IScheduler& TaskExtensions::GetSynchronizationContext() {
    if (auto* scheduler = General::Scheduler::InstanceIfExist())
        return *scheduler;
    Orvo::Log::Error(NoContext);
    throw std::logic_error(NoContext);
}

void TaskExtensions::Post(std::function<void()> action) {
    // Workers post while the main thread may be tearing the scheduler down: add under its instance lock.
    if (!General::Scheduler::PostFromAnyThread(&timerTarget, std::move(action))) {
        Orvo::Log::Error(NoContext);
        throw std::logic_error(NoContext);
    }
}

// For callers that can go on without the main thread: a missing scheduler is an answer here, not
// an exception.
bool TaskExtensions::TryPost(std::function<void()> action) {
    return General::Scheduler::PostFromAnyThread(&timerTarget, std::move(action));
}

} // namespace Modules::Http
