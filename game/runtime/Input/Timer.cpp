/*
 * Adds each frame's scaled or unscaled delta to Time for as long as Step is subscribed to the
 * scheduler's frame event.
 */
#include "game/runtime/Input/Timer.h"

#include "engine/time/Time.h"
#include "game/runtime/Scheduler/Scheduler.h"

namespace Core {

Timer::Timer(bool useUnscaledTime, bool enable) : useUnscaledTime(useUnscaledTime) {
    Enable(enable);
}

Timer::~Timer() {
    // The scheduler's event would otherwise call into a dead stopwatch.
    Enable(false);
}

void Timer::Enable(bool value) {
    // The flag starts false, so the constructor's call can subscribe, and repeating a value never
    // adds Step twice.
    if (value && !enable)
        Scheduler::EventUpdate.Add(Orvo::Delegate<void()>(this, &Timer::Step));
    else if (!value && enable)
        Scheduler::EventUpdate.Remove(Orvo::Delegate<void()>(this, &Timer::Step));
    enable = value;
}

void Timer::Step() {
    Time += useUnscaledTime ? Orvo::Time::unscaledDeltaTime() : Orvo::Time::deltaTime();
}

} // namespace Core
