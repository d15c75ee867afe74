#pragma once

#include "engine/scene/Routine.h"

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

// Waits for an engine asynchronous operation, a web download or a stepped iterator on the shared behaviour,
// then calls back. Main thread only.
struct AsyncOperationExtension {
    // One step of an iterator: false when it has ended.
    using Iterator = std::function<bool()>;

    // Every routine started here and not stopped here; routines that ended on their own stay listed.
    static std::vector<Orvo::RoutineHandle>& allRoutines();

    // Steps the iterator once a frame (the first step at once) until it ends, then calls back.
    static Orvo::RoutineHandle StartRoutine(Iterator iterator, std::function<void()> finishCallback = {});
    // Checks the operation at once and then once a frame; calls back when it is done (before this returns
    // when it is done already).
    template <class Operation>
    requires requires(const Operation& operation) {
        { operation.isDone() } -> std::convertible_to<bool>;
    }
    static Orvo::RoutineHandle StartRoutine(std::shared_ptr<Operation> task,
                                            std::function<void()> finishCallback = {}) {
        return StartWaiting([task] { return !task || task->isDone(); }, std::move(finishCallback));
    }
    static Orvo::RoutineHandle StartWaiting(std::function<bool()> isDone,
                                            std::function<void()> finishCallback);

    // Only routines started here; any other handle is ignored.
    static void StopRoutine(Orvo::RoutineHandle routine);
};
