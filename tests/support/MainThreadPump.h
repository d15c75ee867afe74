#pragma once

#include "engine/scene/Engine.h"
#include "engine/time/Clock.h"
#include "framework/core/Scheduling/Scheduler.h"

#include <chrono>
#include <functional>
#include <thread>

namespace TestSupport {

// An engine on a manual clock with the framework scheduler, for code that hands results back to the main
// thread. Pump steps frames (advancing the clock, so scheduler delays pass quickly) while giving worker
// threads real time, until the condition holds or the frame budget runs out.
struct MainThreadPump {
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};

    MainThreadPump() {
        engine.SetActiveScene(engine.CreateScene("Pump"));
        Modules::General::Scheduler::Instance();
    }

    // Frames of `dt` seconds; false when `done` never held within `maxFrames` (about 5 ms of real time each).
    bool Pump(const std::function<bool()>& done, int maxFrames = 2000, double dt = 0.05) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done())
                return true;
            clock.Advance(dt);
            engine.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    void Frames(int count, double dt = 0.05) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(dt);
            engine.RunFrame();
        }
    }
};

} // namespace TestSupport
