#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Orvo {

class Behaviour;
class Engine;

namespace detail {

enum class WaitKind { None, NextFrame, EndOfFrame, FixedUpdate, Seconds, SecondsRealtime, Condition };

// The scheduler's record of one started routine (the outermost coroutine and whatever it awaits).
struct RoutineState {
    uint64_t id = 0;
    Engine* engine = nullptr;
    Behaviour* owner = nullptr;
    std::coroutine_handle<> top;
    std::coroutine_handle<> leaf; // the innermost coroutine, the one to resume
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::function<bool()> condition;
    bool conditionWanted = true;
    uint64_t epoch = 0; // the scheduler pass during which it suspended
    int frame = 0;      // the frame in which it suspended
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};

} // namespace detail

// The return type of a routine: `Routine Blink() { ...; co_await NextFrame{}; ... }`, started with
// Behaviour::StartRoutine. A Routine does nothing until started or awaited by another routine.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    // Awaiting a routine runs it as part of the awaiting one; its exception comes out of the co_await.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().exception)
                std::rethrow_exception(child.promise().exception);
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle)
                handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle)
            handle.destroy();
    }

    Awaiter operator co_await() const noexcept { return Awaiter{handle}; }
    Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};

// Names a started routine for StopRoutine. Zero is no routine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
void Suspend(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> condition = {},
             bool wanted = true);
}

// Resume in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

// Resume at the end of this frame (of the next one when already there).
struct AwaitFrameEnd {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

// Resume at the end of the next physics step (after its contact reports).
struct AwaitPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::FixedUpdate, 0); }
    void await_resume() const noexcept {}
};

// Resume after Update of the first later frame at which game time has moved on by `seconds`.
// Game time stands still at time scale 0.
struct AwaitSeconds {
    float seconds;
    explicit AwaitSeconds(float seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

// As AwaitSeconds on unscaled time: real seconds in a window, frame deltas when headless.
struct AwaitRealSeconds {
    float seconds;
    explicit AwaitRealSeconds(float seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(h, detail::WaitKind::SecondsRealtime, seconds);
    }
    void await_resume() const noexcept {}
};

// Resume after Update of the first later frame at which the condition holds (is checked once a frame).
struct AwaitCondition {
    std::function<bool()> condition;
    explicit AwaitCondition(std::function<bool()> condition) : condition(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(h, detail::WaitKind::Condition, 0, condition, true);
    }
    void await_resume() const noexcept {}
};

// Resume after Update of the first later frame at which the condition no longer holds.
struct AwaitWhile {
    std::function<bool()> condition;
    explicit AwaitWhile(std::function<bool()> condition) : condition(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(h, detail::WaitKind::Condition, 0, condition, false);
    }
    void await_resume() const noexcept {}
};

} // namespace Orvo
