#pragma once

#include "engine/base/Delegate.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace Orvo {
class Engine;
}

namespace Core {

// The game's clock: one behaviour on the persistent object "Scheduler" that turns the engine's callbacks into
// five static events, runs one-shot delayed actions on unscaled time and hosts routines that outlive scenes.
class Scheduler : public Orvo::Behaviour {
public:
    // The handle of something the scheduler runs.
    class Task {
    public:
        virtual ~Task() = default;
    };
    class RoutineTask : public Task {
    public:
        explicit RoutineTask(Orvo::RoutineHandle routine) : routine(routine) {}
        Orvo::RoutineHandle routine;
    };
    class ActionTask : public Task {
    public:
        std::function<void()> action;
        float timeleft = 0.0f;     // seconds still to wait, unscaled
        bool shouldRemove = false; // has run or was stopped; leaves the list at the end of the step
    };

    static Orvo::MulticastDelegate<> EventUpdate;
    static Orvo::MulticastDelegate<> EventFixedUpdate;
    static Orvo::MulticastDelegate<> EventLateUpdate;
    // Raised on the thread that reports the move to the background, which need not be the main thread.
    static Orvo::MulticastDelegate<> EventApplicationPause;
    static Orvo::MulticastDelegate<> EventApplicationResume;

    // Start-up hook, before the first scene loads: makes the persistent "Scheduler" object in `engine` and
    // listens to the application-state register.
    static void Init(Orvo::Engine& engine);
    static Scheduler* Instance();
    // The engine the scheduler lives in, null before Init: the static events' handlers, which have no object
    // of their own, read that engine's systems.
    static Orvo::Engine* HostEngine();

    // Runs the routine on the scheduler's object, so scene switches do not stop it.
    static std::shared_ptr<Task> Run(Orvo::Routine routine);
    // Runs `action` once after `delay` seconds of unscaled time, counted from the next per-frame step.
    static std::shared_ptr<Task> Run(std::function<void()> action, float delay);
    static void Stop(const std::shared_ptr<Task>& task);

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    static void OnApplicationStateChanged(bool enteredBackground);
    static inline std::vector<std::shared_ptr<ActionTask>> tasks;
    static inline std::vector<std::shared_ptr<ActionTask>> tasksToAdd;
};

} // namespace Core
