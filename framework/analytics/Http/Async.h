#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Modules::Http {

// The outcome of asynchronous work: a value, or the error it ended with.
template <class T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;

    bool Failed() const { return error != nullptr; }
    // The value; rethrows the error.
    const T& Get() const {
        if (error)
            std::rethrow_exception(error);
        return *value;
    }
};

// A result that arrives later. Continuations run on the thread that completes it (for everything of the
// HTTP layer, the main thread), or at once when it is already complete. Copies share one result.
// Thread-safe.
template <class T>
class Async {
public:
    using Continuation = std::function<void(const Outcome<T>&)>;

    Async() : state(std::make_shared<State>()) {}

    bool IsCompleted() const {
        std::lock_guard lock(state->lock);
        return state->done;
    }
    // Only once complete.
    Outcome<T> Result() const {
        std::lock_guard lock(state->lock);
        return state->outcome;
    }
    void Then(Continuation continuation) const {
        {
            std::lock_guard lock(state->lock);
            if (!state->done) {
                state->continuations.push_back(std::move(continuation));
                return;
            }
        }
        continuation(state->outcome);
    }

    // The producer's side; the first completion wins.
    bool TrySetResult(T value) const { return Complete(Outcome<T>{std::move(value), nullptr}); }
    bool TrySetException(std::exception_ptr error) const { return Complete(Outcome<T>{std::nullopt, error}); }

    static Async FromResult(T value) {
        Async async;
        async.TrySetResult(std::move(value));
        return async;
    }
    static Async FromException(std::exception_ptr error) {
        Async async;
        async.TrySetException(error);
        return async;
    }

private:
    struct State {
        std::mutex lock;
        bool done = false;
        Outcome<T> outcome;
        std::vector<Continuation> continuations;
    };

    bool Complete(Outcome<T> outcome) const {
        std::vector<Continuation> run;
        {
            std::lock_guard lock(state->lock);
            if (state->done)
                return false;
            state->done = true;
            state->outcome = std::move(outcome);
            run.swap(state->continuations);
        }
        for (auto& continuation : run)
            continuation(state->outcome);
        return true;
    }

    std::shared_ptr<State> state;
};

// Completion without a value.
struct Unit {};

} // namespace Modules::Http
