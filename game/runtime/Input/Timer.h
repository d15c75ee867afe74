#pragma once

namespace Core {

// A stopwatch stepped by the game scheduler's frame event: game time (nothing at time scale 0) or real time.
// Keeps its value while disabled. Main thread only.
class Timer {
public:
    explicit Timer(bool useUnscaledTime = false, bool enable = true);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Subscribes on a change from off to on, unsubscribes on one from on to off.
    void Enable(bool value);
    bool IsEnabled() const { return enable; }
    bool UseUnscaledTime() const { return useUnscaledTime; }

    // Seconds counted; the owner may set it.
    float Time = 0.0f;

private:
    void Step();

    bool enable = false;
    bool useUnscaledTime;
};

} // namespace Core
