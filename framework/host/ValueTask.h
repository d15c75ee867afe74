/*
 * Adds a typed result to Task by pairing it with a shared, mutex-guarded slot. ValueTaskSource is
 * the producing side: it stores the value first and completes the task second, so whoever sees a
 * successful completion finds the slot filled. Each copy of a ValueTask refers to the same task
 * and slot.
 */
#pragma once

#include "framework/core/Tasks/Task.h"

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Modules::Vrex {

// A Task that carries a result once it completes. Copies share one completion; thread-safe as Task.
template <class T>
class ValueTask {
public:
    // Has no slot, so Result must not be called on it.
    ValueTask() = default;

    static ValueTask FromResult(T value);
    static ValueTask FromException(std::exception_ptr error);

    explicit operator bool() const { return static_cast<bool>(task); }
    bool IsCompleted() const { return task.IsCompleted(); }
    bool IsFaulted() const { return task.IsFaulted(); }
    std::exception_ptr Exception() const { return task.Exception(); }
    const General::Task& AsTask() const { return task; }

    // The result of a completed task; rethrows a fault. Call only once IsCompleted.
    T Result() const {
        // Checked before the slot is read, because a task that faulted normally has no value
        // there.
        if (auto error = task.Exception())
            std::rethrow_exception(error);
        std::lock_guard lock(slot->mutex);
        // Returns a copy and leaves the slot filled, so T must be copyable and Result can be
        // called repeatedly.
        return *slot->value;
    }
    void OnCompleted(std::function<void(const ValueTask&)> continuation) const {
        // The captured copy keeps the slot alive until the continuation has run and gives it the
        // typed task instead of the plain one.
        ValueTask self = *this;
        task.OnCompleted(
            [self, continuation = std::move(continuation)](const General::Task&) { continuation(self); });
    }

private:
    struct Slot {
        std::mutex mutex;
        std::optional<T> value;
    };
    General::Task task;
    std::shared_ptr<Slot> slot;

    template <class>
    friend class ValueTaskSource;
};

template <class T>
class ValueTaskSource {
public:
    ValueTaskSource() {
        value.task = source.GetTask();
        value.slot = std::make_shared<typename ValueTask<T>::Slot>();
    }
    ValueTask<T> GetTask() const { return value; }

    bool TrySetResult(T result) {
        {
            std::lock_guard lock(value.slot->mutex);
            // The first test stops a second result; the second stops a result that comes after an
            // exception.
            if (value.slot->value || value.task.IsCompleted())
                return false;
            value.slot->value = std::move(result);
        }
        // Runs after the lock is released: a continuation started from here may call Result, which
        // takes the same non-recursive mutex and would otherwise deadlock.
        return source.TrySetResult();
    }
    // Leaves the slot empty; Result rethrows the error before it looks there.
    bool TrySetException(std::exception_ptr error) { return source.TrySetException(std::move(error)); }

private:
    General::TaskCompletionSource source;
    ValueTask<T> value;
};

template <class T>
ValueTask<T> ValueTask<T>::FromResult(T value) {
    // The source can be a local, since the returned copy shares ownership of the slot and holds
    // the task.
    ValueTaskSource<T> source;
    source.TrySetResult(std::move(value));
    return source.GetTask();
}

template <class T>
ValueTask<T> ValueTask<T>::FromException(std::exception_ptr error) {
    ValueTaskSource<T> source;
    source.TrySetException(std::move(error));
    return source.GetTask();
}

} // namespace Modules::Vrex
