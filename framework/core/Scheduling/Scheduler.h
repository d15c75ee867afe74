#pragma once

#include "engine/scene/Behaviour.h"
#include "framework/core/Abstraction/IScheduler.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"
#include "framework/core/Reflection/TypeDeclaration.h"
#include "framework/core/Scheduling/SchedulerTask.h"

#include <list>
#include <memory>
#include <mutex>

namespace Modules::General {

// The framework's timed-call scheduler, ticked once per frame as a behaviour: calls created since the last
// tick become active, unscheduled ones leave, then every active call counts the frame's scaled or unscaled
// time and fires when due. A different class from the game's frame scheduler.
// Thread-safe: scheduling and unscheduling take `lockobj` and only write the two side lists; the tick walks
// the active list without it, so a firing callback may schedule freely.
class Scheduler final : public Orvo::Behaviour, public Abstraction::IScheduler {
public:
    // Registered only: it does not implement the queue-service contract.
    using QueueService = InitQueueService<-250, Abstraction::IScheduler>;
    // It lives on a scene object, so the container never makes one itself.
    using ServiceConstructors = Reflection::Constructors<>;

    ~Scheduler() override;

    // The scheduler kept so far; else the container's IScheduler, kept; else a new scene object "Scheduler"
    // that survives scene loads (not registered in the container). Creating one needs a running Engine and
    // belongs on the main thread; InvalidOperationException without an Engine.
    static Abstraction::IScheduler& Instance();
    // The same, making a new one in `engine` (start-up code that holds its engine).
    static Abstraction::IScheduler& Instance(Orvo::Engine& engine);
    // The kept scheduler, or null; never creates one.
    static Abstraction::IScheduler* InstanceIfExist();
    // From any thread: hands `selector` to the kept scheduler for its next tick, holding the instance lock so
    // that the scheduler cannot go while the call is added. False when there is none.
    static bool PostFromAnyThread(SchedulerTarget target, Selector selector);

    void ScheduleMethod(SchedulerTarget target, Selector selector, float pInterval,
                        bool isNeedUnscaledDeltaTime = false) override;
    void ScheduleMethod(SchedulerTarget target, Selector selector) override;
    std::shared_ptr<SchedulerTask> CallMethodWithDelay(SchedulerTarget target, Selector selector, float delay,
                                                       bool isNeedUnscaledDeltaTime = false) override;
    std::shared_ptr<SchedulerTask> CallMethodFromOrvoThread(SchedulerTarget target,
                                                            Selector selector) override;
    void UnscheduleAllMethodForTarget(SchedulerTarget target) override;
    void UnscheduleMethod(SchedulerTarget target, const Selector& selector) override;
    void UnscheduleTask(const std::shared_ptr<SchedulerTask>& unTask) override;
    void PauseMethod(SchedulerTarget target, const Selector& selector) override;
    void UnpauseMethod(SchedulerTarget target, const Selector& selector) override;
    void PauseAllMethodForTarget(SchedulerTarget target) override;
    void UnpauseAllMethodForTarget(SchedulerTarget target) override;

    // The tick. An exception from a callback leaves it; the rest of that tick's calls wait for the next
    // frame.
    void Update() override;

    // The active calls, in the order they became active (inspection and tests).
    std::list<std::shared_ptr<SchedulerTask>> ActiveTasks();

private:
    using TaskList = std::list<std::shared_ptr<SchedulerTask>>;

    static Abstraction::IScheduler& InstanceIn(Orvo::Engine* engine);

    std::shared_ptr<SchedulerTask> Add(SchedulerTarget target, Selector selector, float interval,
                                       bool unscaled, bool autoRemove);
    template <class Predicate>
    void RemoveWhere(Predicate&& matches);
    template <class Predicate>
    void SetPaused(Predicate&& matches, bool paused);

    TaskList schedulers;
    TaskList addList;
    TaskList removeList;
    std::mutex lockobj;
};

} // namespace Modules::General
