#pragma once

#include "framework/analytics/Http/Async.h"
#include "framework/analytics/Http/Cancellation.h"

#include <functional>
#include <utility>

namespace Modules::General::Abstraction {
class IScheduler;
}

namespace Modules::Http {

// Waits and hand-offs of the HTTP layer. Timers are the framework scheduler's unscaled delays, so they run
// on the main thread and follow its clock.
class TaskExtensions {
public:
    // Completes after the delay, or at once when the token is already cancelled; a cancellation during the
    // wait also just completes it. Never fails.
    static Async<Unit> DelayWithoutException(int millisecondsTimeout, CancellationToken cancellationToken);
    // As above, but a cancellation ends it with OperationCanceledException.
    static Async<Unit> Delay(int millisecondsTimeout, CancellationToken cancellationToken);
    // Completes as soon as the engine reports any network, checking at once and then every 1000 ms;
    // cancellation ends it with OperationCanceledException.
    static Async<Unit> WaitForInternetReachableAsync(CancellationToken cancellationToken);

    // The main thread's scheduler; logs "Current SynchronizationContext is null." and throws
    // std::logic_error with that text when there is none.
    static General::Abstraction::IScheduler& GetSynchronizationContext();
    // Posts one call of `action` with the arguments to the main thread; a null action does nothing.
    template <class A>
    static void PostToOnOrvoThread(std::function<void(A)> action, A argument) {
        if (action)
            Post([action = std::move(action), argument = std::move(argument)] { action(argument); });
    }
    template <class A, class B>
    static void PostToOnOrvoThread(std::function<void(A, B)> action, A first, B second) {
        if (action)
            Post([action = std::move(action), first = std::move(first), second = std::move(second)] {
                action(first, second);
            });
    }
    // Runs `action` on the main thread at its next scheduler tick; callable from any thread.
    static void Post(std::function<void()> action);
    // The same, answering false (and logging nothing) when there is no main scheduler any more.
    static bool TryPost(std::function<void()> action);
};

} // namespace Modules::Http
