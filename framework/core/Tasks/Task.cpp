/*
 * Implements a one-shot completion shared by copies of a Task through one State. A
 * TaskCompletionSource ends it through Finish, which wakes waiters and runs stored continuations;
 * a continuation added later runs straight away. The state's mutex makes completing and
 * registering exclude each other, while the completed flag can also be read without it. WhenAll is
 * built from these same pieces.
 */
#include "framework/core/Tasks/Task.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace Modules::General {

struct Task::State {
    std::mutex mutex;
    std::condition_variable done;
    // Written under the lock, after `error`; read without it.
    std::atomic<bool> completed{false};
    std::exception_ptr error;
    std::vector<std::function<void(const Task&)>> continuations;

    // The first caller wins; later ones get false and change nothing. `self` must be the pointer
    // that owns this state, since the Task given to the continuations is made from it.
    bool Finish(const std::shared_ptr<State>& self, std::exception_ptr fault) {
        std::vector<std::function<void(const Task&)>> pending;
        {
            std::lock_guard lock(mutex);
            if (completed)
                return false;
            error = std::move(fault);
            // The release store pairs with the acquire load in IsCompleted: a thread that sees
            // true there also sees `error`, which is why the fault is stored first.
            completed.store(true, std::memory_order_release);
            // Taken out under the lock but run after it is released, because a continuation that
            // calls OnCompleted or Wait on this task locks the same non-recursive mutex.
            pending.swap(continuations);
        }
        done.notify_all();
        Task task(self);
        for (auto& continuation : pending)
            continuation(task);
        return true;
    }
};

Task Task::CompletedTask() {
    // A completed task never changes again, so one serves every caller.
    static const std::shared_ptr<State> completed = [] {
        auto state = std::make_shared<State>();
        state->completed = true;
        return state;
    }();
    return Task(completed);
}

Task Task::FromException(std::exception_ptr error) {
    auto state = std::make_shared<State>();
    state->completed = true;
    state->error = std::move(error);
    return Task(state);
}

Task Task::WhenAll(const std::vector<Task>& tasks) {
    std::vector<Task> pending;
    for (const Task& task : tasks)
        if (task)
            pending.push_back(task);
    if (pending.empty())
        return CompletedTask();
    // Handlers mostly finish synchronously: no joining needed then.
    bool allDone = true;
    for (const Task& task : pending)
        allDone = allDone && task.IsCompleted();
    if (allDone) {
        for (const Task& task : pending)
            if (task.IsFaulted())
                return FromException(task.Exception());
        return CompletedTask();
    }

    // Shared by the continuations, which keep it alive until the last one has run.
    struct Join {
        TaskCompletionSource source;
        std::vector<Task> tasks;
        std::atomic<size_t> left;
    };
    auto join = std::make_shared<Join>();
    join->tasks = pending;
    // Set before any continuation is registered, since one may run at once. With three tasks
    // fetch_sub returns 3, 2 and 1, and only the call that gets 1 completes the result.
    join->left = pending.size();
    Task result = join->source.GetTask();
    for (const Task& task : pending) {
        task.OnCompleted([join](const Task&) {
            if (join->left.fetch_sub(1) != 1)
                return;
            // Scans in list order, not finishing order: if the second task faults before the first
            // does, the first one's fault is still the one reported.
            for (const Task& t : join->tasks) {
                if (t.IsFaulted()) {
                    join->source.TrySetException(t.Exception());
                    return;
                }
            }
            join->source.TrySetResult();
        });
    }
    return result;
}

bool Task::IsCompleted() const {
    return state && state->completed.load(std::memory_order_acquire);
}

bool Task::IsFaulted() const {
    return IsCompleted() && state->error != nullptr;
}

std::exception_ptr Task::Exception() const {
    return IsCompleted() ? state->error : nullptr;
}

void Task::OnCompleted(std::function<void(const Task&)> continuation) const {
    if (!state || !continuation)
        return;
    {
        // The check and the push share the lock Finish takes, so a continuation is either stored
        // before the swap or sees the task completed and runs below, outside the lock.
        std::lock_guard lock(state->mutex);
        if (!state->completed) {
            state->continuations.push_back(std::move(continuation));
            return;
        }
    }
    continuation(*this);
}

void Task::Wait() const {
    if (!state)
        return;
    std::unique_lock lock(state->mutex);
    // The predicate covers spurious wake-ups and a task that completed before the wait began.
    state->done.wait(lock, [this] { return state->completed.load(); });
    if (state->error)
        std::rethrow_exception(state->error);
}

TaskCompletionSource::TaskCompletionSource() : task(std::make_shared<Task::State>()) {}

bool TaskCompletionSource::TrySetResult() {
    return task.state->Finish(task.state, nullptr);
}

bool TaskCompletionSource::TrySetException(std::exception_ptr error) {
    return task.state->Finish(task.state, std::move(error));
}

} // namespace Modules::General
