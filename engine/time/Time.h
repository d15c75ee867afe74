#pragma once

namespace Orvo {

// The values behind Time; the Engine writes them.
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    int frameCount = 0;
    bool inFixedStep = false;
    float timeScale = 1.0f;
    double fixedDeltaTime = 0.02;
    float maximumDeltaTime = 1.0f / 3.0f;
};

// Frame timing as game code reads it. The Engine writes it once per frame (and around each physics step);
// everything else only reads. Main thread only.
//
// deltaTime is the scaled frame time (capped by maximumDeltaTime before scaling); inside a physics step it
// reads fixedDeltaTime, and time reads fixedTime, so physics-step callbacks see the step they run in.
// unscaledDeltaTime is the clock's frame time, neither capped nor scaled.
class Time {
public:
    static float deltaTime() { return s.inFixedStep ? static_cast<float>(s.fixedDeltaTime) : s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float time() { return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time); }
    static double timeAsDouble() { return s.inFixedStep ? s.fixedTime : s.time; }
    static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
    static double unscaledTimeAsDouble() { return s.unscaledTime; }
    static float fixedTime() { return static_cast<float>(s.fixedTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s.realtimeSinceStartup); }
    static double realtimeSinceStartupAsDouble() { return s.realtimeSinceStartup; }
    static int frameCount() { return s.frameCount; }
    static bool inFixedTimeStep() { return s.inFixedStep; }

    static float timeScale() { return s.timeScale; }
    // 0 stops game time: no physics steps and no game-time waits. Negative values are taken as 0.
    static void SetTimeScale(float scale) { s.timeScale = scale > 0.0f ? scale : 0.0f; }
    static float fixedDeltaTime() { return static_cast<float>(s.fixedDeltaTime); }
    // Values at or below zero are ignored: a zero step would never let the accumulator drain.
    static void SetFixedDeltaTime(float seconds) {
        if (seconds > 0.0f)
            s.fixedDeltaTime = seconds;
    }
    // The longest frame the game clock takes in one frame; longer frames are cut to this before scaling,
    // which also caps the number of physics steps in one frame.
    static float maximumDeltaTime() { return s.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float seconds) {
        if (seconds > 0.0f)
            s.maximumDeltaTime = seconds;
    }

    // Written by the Engine.
    using State = TimeState;
    static State& state() { return s; }
    static void Reset() { s = State{}; }

private:
    static inline State s{};
};

} // namespace Orvo
