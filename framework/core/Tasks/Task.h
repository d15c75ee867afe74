#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Modules::General {

// The completion of some work: pending, then completed or faulted, once. A default Task is no task at
// all (as a null one). Copies share one completion.
// Thread-safe: any thread may complete, wait on or continue a task.
class Task {
public:
    Task() = default;

    static Task CompletedTask();
    static Task FromException(std::exception_ptr error);
    // Done when every given task is; faulted with the first fault in list order when any faulted. No tasks
    // gives a completed one; tasks that are no task are skipped.
    static Task WhenAll(const std::vector<Task>& tasks);

    explicit operator bool() const { return state != nullptr; }
    // Completed or faulted.
    bool IsCompleted() const;
    bool IsFaulted() const;
    std::exception_ptr Exception() const;

    // Runs once the task is done: at once on this thread when it already is, else on the completing one.
    void OnCompleted(std::function<void(const Task&)> continuation) const;
    // Blocks until done; rethrows a fault.
    void Wait() const;

private:
    struct State;
    explicit Task(std::shared_ptr<State> state) : state(std::move(state)) {}

    std::shared_ptr<State> state;

    friend class TaskCompletionSource;
};

// The producer's side of a Task.
class TaskCompletionSource {
public:
    TaskCompletionSource();

    Task GetTask() const { return task; }
    // False when the task was already done.
    bool TrySetResult();
    bool TrySetException(std::exception_ptr error);

private:
    Task task;
};

} // namespace Modules::General
