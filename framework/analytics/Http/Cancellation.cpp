/*
 * Implements cancellation as one state shared by a source and its tokens: a flag and a callback
 * list under one lock. Register and Cancel both decide under that lock, so a callback is either
 * queued before the cancellation or run at once after it.
 */
#include "framework/analytics/Http/Cancellation.h"

#include "framework/analytics/Http/TaskExtensions.h"
#include "framework/core/Abstraction/IScheduler.h"

namespace Modules::Http {

bool CancellationToken::IsCancellationRequested() const {
    if (!state)
        return false;
    std::lock_guard lock(state->lock);
    return state->cancelled;
}

void CancellationToken::Register(std::function<void()> callback) const {
    if (!state || !callback)
        return;
    {
        std::lock_guard lock(state->lock);
        if (!state->cancelled) {
            state->callbacks.push_back(std::move(callback));
            return;
        }
    }
    // Called with the lock released, so the callback may use the token again without deadlocking.
    callback();
}

CancellationTokenSource::CancellationTokenSource()
    : state(std::make_shared<CancellationToken::State>()), alive(std::make_shared<bool>(true)) {}

CancellationTokenSource::~CancellationTokenSource() {
    *alive = false;
}

void CancellationTokenSource::Cancel() {
    std::vector<std::function<void()>> run;
    {
        std::lock_guard lock(state->lock);
        if (state->cancelled)
            return;
        state->cancelled = true;
        run.swap(state->callbacks);
    }
    for (auto& callback : run)
        callback();
}

void CancellationTokenSource::CancelAfter(int milliseconds) {
    // The timer captures a raw `this`; the weak flag tells it whether the source still exists.
    std::weak_ptr<bool> isAlive = alive;
    TaskExtensions::GetSynchronizationContext().CallMethodWithDelay(
        this,
        [this, isAlive] {
            if (auto flag = isAlive.lock(); flag && *flag)
                Cancel();
        },
        milliseconds / 1000.0f, true);
}

} // namespace Modules::Http
