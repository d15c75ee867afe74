#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Modules::Http {

// The error a cancelled send ends with.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

// Asks running work to stop. A default token can never be cancelled.
// Thread-safe: cancel and register from any thread; callbacks run on the cancelling thread.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const { return state != nullptr; }
    bool IsCancellationRequested() const;
    // Runs `callback` once on cancellation, or at once when cancellation was already requested.
    void Register(std::function<void()> callback) const;

private:
    struct State {
        std::mutex lock;
        bool cancelled = false;
        std::vector<std::function<void()>> callbacks;
    };
    explicit CancellationToken(std::shared_ptr<State> state) : state(std::move(state)) {}
    std::shared_ptr<State> state;
    friend class CancellationTokenSource;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    ~CancellationTokenSource();
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    CancellationToken Token() const { return CancellationToken(state); }
    void Cancel();
    // Cancels after that many milliseconds of unscaled time, counted by the framework scheduler (main
    // thread). Disposing the source first drops the timer.
    void CancelAfter(int milliseconds);

private:
    std::shared_ptr<CancellationToken::State> state;
    std::shared_ptr<bool> alive;
};

} // namespace Modules::Http
