/*
 * Runs selectors on their targets from the engine's Update, repeatedly or after a delay, and finds
 * or creates the scheduler that callers share. Callers on any thread only append to addList or
 * removeList under lockobj; Update merges both into schedulers and then calls the tasks with the
 * lock released, so a task may schedule or unschedule others while it runs. The shared scheduler
 * is looked up under a separate lock, InstanceLock, which is taken before lockobj when both are
 * needed.
 */
#include "framework/core/Scheduling/Scheduler.h"

#include "engine/base/Format.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Reflection/TypeName.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/core/Singletons/SingletonEngine.h"

#include <algorithm>

namespace Modules::General {

using Abstraction::IScheduler;

namespace {

// Guards the kept instance, which worker threads ask for when they hand work to the main thread.
std::mutex& InstanceLock() {
    static std::mutex lock;
    return lock;
}
// The container's answer, kept as given.
std::shared_ptr<IScheduler>& instance() {
    // Handed out by reference, so InstanceLock must be held for as long as the caller reads or
    // changes it.
    static std::shared_ptr<IScheduler> kept;
    return kept;
}
// One made here; cleared when its behaviour goes, so a later Engine gets a new one.
Scheduler*& created() {
    static Scheduler* made = nullptr;
    return made;
}

} // namespace

Scheduler::~Scheduler() {
    {
        std::lock_guard lock(InstanceLock());
        // Compared first, because another scheduler's end must not make the current one forgotten.
        if (created() == this)
            created() = nullptr;
        // The queue registers a scheduler living on a scene object; its container entry does not own it.
        if (instance().get() == static_cast<IScheduler*>(this))
            instance().reset();
    }
    // No thread reaches this scheduler any more; take what they added under the lock they added it with,
    // and let it go outside the locks (a task's captures may reach the scheduler facade as they go).
    TaskList gone[3];
    {
        std::lock_guard lock(lockobj);
        gone[0].swap(schedulers);
        gone[1].swap(addList);
        gone[2].swap(removeList);
    }
}

IScheduler& Scheduler::Instance() {
    return InstanceIn(SingletonEngine());
}

// The engine matters only when a scheduler has to be created; one already known is returned
// whichever engine it lives in.
IScheduler& Scheduler::Instance(Orvo::Engine& engine) {
    return InstanceIn(&engine);
}

// Tries the kept container answer, then the scheduler made here, then the container, and creates
// one last. The lock is held throughout, so two threads asking at once cannot create two. A null
// engine is an error only when the last step is reached.
IScheduler& Scheduler::InstanceIn(Orvo::Engine* engine) {
    std::lock_guard lock(InstanceLock());
    if (instance())
        return *instance();
    if (created())
        return *created();
    // Only a non-null answer is kept.
    if (auto fromContainer = Services::GetService<IScheduler>()) {
        instance() = std::move(fromContainer);
        return *instance();
    }
    if (!engine)
        throw InvalidOperationException("Scheduler: there is no engine to create the scheduler in.");
    Orvo::SceneObject& object = engine->CreateObject("Scheduler");
    engine->DontDestroyOnLoad(object);
    created() = &object.AddComponent<Scheduler>();
    return *created();
}

// Neither asks the container nor creates anything, so it gives null until an Instance call has
// settled on a scheduler.
IScheduler* Scheduler::InstanceIfExist() {
    std::lock_guard lock(InstanceLock());
    if (instance())
        return instance().get();
    return created();
}

bool Scheduler::PostFromAnyThread(SchedulerTarget target, Selector selector) {
    // Held until the task is handed over: the destructor needs the same lock first, so the
    // scheduler cannot go away between the lookup and the call. False means there was no scheduler
    // and the work was not queued.
    std::lock_guard lock(InstanceLock());
    IScheduler* scheduler = instance() ? instance().get() : created();
    if (!scheduler)
        return false;
    scheduler->CallMethodFromOrvoThread(std::move(target), std::move(selector));
    return true;
}

// Keeps one task per target and selector: a repeated call changes the interval of the listed task
// instead of adding a second. The existing task keeps its choice of scaled or unscaled time.
void Scheduler::ScheduleMethod(SchedulerTarget target, Selector selector, float pInterval,
                               bool isNeedUnscaledDeltaTime) {
    std::lock_guard lock(lockobj);
    bool found = false;
    // A task scheduled since the last Update is still in addList, so searching schedulers alone
    // would miss it and add a duplicate.
    for (TaskList* list : {&schedulers, &addList}) {
        for (const auto& task : *list) {
            if (!task->Matches(target, selector))
                continue;
            found = true;
            CustomDebug::Log("Scheduler: update interval for method " + Reflection::TypeNameOf<Selector>() +
                             " from: " + Orvo::Format("{0}", task->Interval.load()) +
                             " to: " + Orvo::Format("{0}", pInterval));
            task->Interval = pInterval;
            // Time gathered under the old interval does not count towards the new one.
            task->Elapsed = 0.0f;
        }
    }
    if (!found) {
        // Moving is fine only here, after the search, which needed both values intact for Matches.
        auto task = std::make_shared<SchedulerTask>(std::move(target), std::move(selector), pInterval,
                                                    isNeedUnscaledDeltaTime, false);
        task->owner = this;
        addList.push_back(std::move(task));
    }
}

void Scheduler::ScheduleMethod(SchedulerTarget target, Selector selector) {
    ScheduleMethod(std::move(target), std::move(selector), 0.0f, false);
}

// Unlike ScheduleMethod it looks for no existing task, so two equal calls give two tasks. The
// returned pointer is the listed task itself and can be passed to UnscheduleTask.
std::shared_ptr<SchedulerTask> Scheduler::Add(SchedulerTarget target, Selector selector, float interval,
                                              bool unscaled, bool autoRemove) {
    auto task = std::make_shared<SchedulerTask>(std::move(target), std::move(selector), interval, unscaled,
                                                autoRemove);
    // Set before the task is listed, since Update may pick it up as soon as the lock is free.
    task->owner = this;
    std::lock_guard lock(lockobj);
    addList.push_back(task);
    return task;
}

std::shared_ptr<SchedulerTask> Scheduler::CallMethodWithDelay(SchedulerTarget target, Selector selector,
                                                              float delay, bool isNeedUnscaledDeltaTime) {
    return Add(std::move(target), std::move(selector), delay, isNeedUnscaledDeltaTime, true);
}

std::shared_ptr<SchedulerTask> Scheduler::CallMethodFromOrvoThread(SchedulerTarget target,
                                                                   Selector selector) {
    // Even with no delay the selector never runs inside this call; it waits in addList for an
    // Update. Called from a running task, that is the next Update, as this one has already taken
    // addList.
    return CallMethodWithDelay(std::move(target), std::move(selector), 0.0f, false);
}

// Only notes the matching tasks; they leave the list at the next Update. Erasing them here would
// break the walk in Update when a running task unschedules itself or another.
template <class Predicate>
void Scheduler::RemoveWhere(Predicate&& matches) {
    std::lock_guard lock(lockobj);
    for (TaskList* list : {&schedulers, &addList})
        for (const auto& task : *list)
            if (matches(*task))
                removeList.push_back(task);
}

void Scheduler::UnscheduleAllMethodForTarget(SchedulerTarget target) {
    RemoveWhere([&](const SchedulerTask& task) { return task.Target == target; });
}

void Scheduler::UnscheduleMethod(SchedulerTarget target, const Selector& selector) {
    RemoveWhere([&](const SchedulerTask& task) { return task.Matches(target, selector); });
}

// The task need not be listed any more, nor be noted only once: Update skips entries it cannot
// find.
void Scheduler::UnscheduleTask(const std::shared_ptr<SchedulerTask>& unTask) {
    if (!unTask)
        return;
    std::lock_guard lock(lockobj);
    removeList.push_back(unTask);
}

// Under the lock too: the lists are walked while another thread may be adding to them.
template <class Predicate>
void Scheduler::SetPaused(Predicate&& matches, bool paused) {
    // Takes effect on the tasks at once rather than at the next Update, and covers those still
    // waiting in addList.
    std::lock_guard lock(lockobj);
    for (TaskList* list : {&schedulers, &addList})
        for (const auto& task : *list)
            if (matches(*task))
                task->Paused = paused;
}

void Scheduler::PauseMethod(SchedulerTarget target, const Selector& selector) {
    SetPaused([&](const SchedulerTask& task) { return task.Matches(target, selector); }, true);
}

void Scheduler::UnpauseMethod(SchedulerTarget target, const Selector& selector) {
    SetPaused([&](const SchedulerTask& task) { return task.Matches(target, selector); }, false);
}

void Scheduler::PauseAllMethodForTarget(SchedulerTarget target) {
    SetPaused([&](const SchedulerTask& task) { return task.Target == target; }, true);
}

void Scheduler::UnpauseAllMethodForTarget(SchedulerTarget target) {
    SetPaused([&](const SchedulerTask& task) { return task.Target == target; }, false);
}

void Scheduler::Update() {
    {
        std::lock_guard lock(lockobj);
        // New tasks must join before removals are applied. A task added and unscheduled between
        // two ticks is then found and dropped before its first run; the other way round its
        // removal would find nothing, be cleared, and leave the task running. Splicing keeps the
        // order of adding and empties addList.
        schedulers.splice(schedulers.end(), addList);
        for (const auto& task : removeList) {
            // Compares pointers, so exactly the noted task goes, not another with the same target
            // and selector.
            auto found = std::find(schedulers.begin(), schedulers.end(), task);
            if (found != schedulers.end())
                schedulers.erase(found);
        }
        removeList.clear();
    }
    // Read once, so each task in this tick sees the same time step.
    const float scaled = Orvo::Time::deltaTime();
    const float unscaled = Orvo::Time::unscaledDeltaTime();
    // Only this tick changes `schedulers`, so walking it unlocked is safe against the other operations.
    for (const auto& task : schedulers)
        task->CustomUpdate(task->IsNeedUnscaledDeltaTime ? unscaled : scaled);
}

std::list<std::shared_ptr<SchedulerTask>> Scheduler::ActiveTasks() {
    // The caller gets a copy of the list that shares the tasks, so it can be walked without the
    // lock. Tasks still in addList are not in it.
    std::lock_guard lock(lockobj);
    return schedulers;
}

} // namespace Modules::General
