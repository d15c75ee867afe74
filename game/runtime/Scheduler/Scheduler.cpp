/*
 * Drives the game's clock from one component whose Update, FixedUpdate and LateUpdate raise static
 * events. Delayed actions go through two static lists: Run puts them in tasksToAdd, Update moves
 * them to tasks, counts them down and drops those that ran or were stopped. Routines run on the
 * component itself, so Init must come before Run with a routine, while a delayed action may be
 * queued earlier and waits for the first Update. The lists belong to the process, not the
 * component, and are emptied by the process-state reset.
 */
#include "game/runtime/Scheduler/Scheduler.h"

#include "engine/base/Format.h"
#include "engine/base/ProcessState.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "framework/core/Reflection/TypeName.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace Core {

namespace {
Orvo::Ref<Scheduler> instance;

// "Core::Scheduler::Task" -> "Core.Scheduler.Task", as type names read in messages.
std::string DisplayName(const std::type_info& type) {
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw mangled name is used.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return Modules::General::Reflection::Detail::ToDisplayName(status == 0 && demangled ? demangled.get()
                                                                                        : type.name());
}
// Whether the scheduler hears the application going to the background and back.
bool listening = false;
} // namespace

// Made at static initialisation; the scheduler's state goes with the process state from then on.
Orvo::MulticastDelegate<> Scheduler::EventUpdate = [] {
    // The registration is tied to the initialiser of EventUpdate so that it happens once, before
    // any call to Init. The callback touches the other static members only when a reset runs.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        tasks.clear();
        tasksToAdd.clear();
        EventUpdate.Clear();
        EventFixedUpdate.Clear();
        EventApplicationPause.Clear();
        EventApplicationResume.Clear();
        // The late-update drain stays hooked for the process, as in the game. The scheduler object itself
        // goes with its engine (its handle reads null then).
        if (listening)
            Modules::General::NxApplicationStateRegister::RemoveOnApplicationEnteredBackground(
                &Scheduler::OnApplicationStateChanged);
        listening = false;
    });
    return Orvo::MulticastDelegate<>();
}();
Orvo::MulticastDelegate<> Scheduler::EventFixedUpdate;
Orvo::MulticastDelegate<> Scheduler::EventLateUpdate;
Orvo::MulticastDelegate<> Scheduler::EventApplicationPause;
Orvo::MulticastDelegate<> Scheduler::EventApplicationResume;

void Scheduler::Init(Orvo::Engine& engine) {
    Orvo::SceneObject& object = engine.CreateObject("Scheduler");
    instance = Orvo::Ref<Scheduler>(&object.AddComponent<Scheduler>());
    engine.DontDestroyOnLoad(object);
    // The handler is static and serves whichever engine is current, so a further Init replaces the
    // instance but does not register it a second time.
    if (!listening) {
        listening = true;
        Modules::General::NxApplicationStateRegister::AddOnApplicationEnteredBackground(
            &Scheduler::OnApplicationStateChanged);
    }
}

Scheduler* Scheduler::Instance() {
    return instance.Get();
}

// Goes through the live component, so it also turns null once the handle does, not just before
// Init.
Orvo::Engine* Scheduler::HostEngine() {
    Scheduler* self = instance.Get();
    return self ? &self->sceneObject().engine() : nullptr;
}

void Scheduler::OnApplicationStateChanged(bool enteredBackground) {
    if (enteredBackground)
        EventApplicationPause.Invoke();
    else
        EventApplicationResume.Invoke();
}

std::shared_ptr<Scheduler::Task> Scheduler::Run(Orvo::Routine routine) {
    Scheduler* self = Instance();
    if (!self)
        throw std::logic_error("Scheduler.Run before Scheduler.Init");
    // The routine is started here; the task merely wraps its handle so that Stop can find it
    // again.
    return std::make_shared<RoutineTask>(self->StartRoutine(std::move(routine)));
}

// Needs no instance: the task sits in tasksToAdd and its delay does not shrink until an Update
// picks it up.
std::shared_ptr<Scheduler::Task> Scheduler::Run(std::function<void()> action, float delay) {
    auto task = std::make_shared<ActionTask>();
    task->action = std::move(action);
    task->timeleft = delay;
    tasksToAdd.push_back(task);
    return task;
}

// Picks the way to stop by the task's dynamic type. A null task fails both casts and reaches the
// argument check below.
void Scheduler::Stop(const std::shared_ptr<Task>& task) {
    if (auto* routine = dynamic_cast<RoutineTask*>(task.get())) {
        if (Scheduler* self = Instance())
            self->StopRoutine(routine->routine);
        return;
    }
    if (auto* action = dynamic_cast<ActionTask*>(task.get())) {
        // Only marked, not erased, so an action may stop itself or another task while Update is
        // looping over the list.
        action->shouldRemove = true;
        return;
    }
    if (!task)
        throw std::invalid_argument("Scheduler.Stop needs a task");
    // Binding to a reference lets typeid report the derived class, which is the one the message
    // has to name.
    const Task& any = *task;
    throw Modules::General::NotImplementedException(
        Orvo::Format("Shaduler.Stop() for type: {0} not implemented.", DisplayName(typeid(any))));
}

void Scheduler::Update() {
    // Raised before the lists are merged, so an action queued by a handler starts counting in this
    // same frame, whereas one queued by a running action waits for the next.
    EventUpdate.Invoke();
    tasks.insert(tasks.end(), tasksToAdd.begin(), tasksToAdd.end());
    tasksToAdd.clear();
    const float delta = Orvo::Time::unscaledDeltaTime();
    // Index loop: an action may Run new tasks (they wait in tasksToAdd) but never touches `tasks`.
    for (size_t i = 0; i < tasks.size(); ++i) {
        ActionTask& task = *tasks[i];
        task.timeleft -= delta;
        // The delay must drop below zero. With 0.05 s and frames of 0.02 s the remainder goes
        // 0.03, 0.01, -0.01, so the action runs in the third step; a zero delay runs in the first
        // step with a positive delta.
        if (task.timeleft < 0.0f && !task.shouldRemove) {
            // Set before the call, so an action that throws is not run again by the next Update.
            task.shouldRemove = true;
            if (task.action)
                task.action();
        }
    }
    std::erase_if(tasks, [](const std::shared_ptr<ActionTask>& t) { return t->shouldRemove; });
}

void Scheduler::FixedUpdate() {
    EventFixedUpdate.Invoke();
}

void Scheduler::LateUpdate() {
    EventLateUpdate.Invoke();
}

} // namespace Core
