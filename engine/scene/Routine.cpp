#include "engine/scene/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

namespace Orvo {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.state)
            p.state->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    detail::RoutineState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    if (state)
        state->leaf = child;
    return child;
}

namespace detail {

void Suspend(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> condition, bool wanted) {
    RoutineState* state = h.promise().state;
    if (!state)
        return; // never started through a behaviour: it simply stays suspended until destroyed
    const Time::State& t = Time::state();
    state->leaf = h;
    state->wait = kind;
    state->epoch = state->engine->waitEpoch;
    // Between frames counts as the end of the last one, so a frame wait resumes in the very next frame.
    state->frame = state->engine->inFrame ? t.frameCount : t.frameCount - 1;
    if (kind == WaitKind::Seconds)
        state->until = t.time + seconds;
    else if (kind == WaitKind::SecondsRealtime)
        state->until = t.unscaledTime + seconds;
    state->condition = std::move(condition);
    state->conditionWanted = wanted;
}

} // namespace detail
} // namespace Orvo
