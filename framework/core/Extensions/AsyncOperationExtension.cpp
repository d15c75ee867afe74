/*
 * Runs polling coroutines on the shared behaviour and keeps their handles in one static list. Both
 * start methods build a coroutine and pass it to Keep, which starts and lists it; StopRoutine acts
 * only on handles found in that list.
 */
#include "framework/core/Extensions/AsyncOperationExtension.h"

#include "framework/core/Singletons/OrvoSingleton.h"

#include <algorithm>

namespace {

// Parameters are taken by value so the coroutine owns them across frames. An iterator answering
// true, true, false is called three times with two frame waits, and the callback follows the false
// at once.
Orvo::Routine Step(AsyncOperationExtension::Iterator iterator, std::function<void()> finishCallback) {
    while (iterator())
        co_await Orvo::NextFrame{};
    if (finishCallback)
        finishCallback();
}

Orvo::Routine Wait(std::function<bool()> isDone, std::function<void()> finishCallback) {
    while (!isDone())
        co_await Orvo::NextFrame{};
    if (finishCallback)
        finishCallback();
}

// With no shared behaviour, nothing is listed and the caller gets an empty handle.
Orvo::RoutineHandle Keep(Orvo::Routine routine) {
    auto* shared = Modules::General::SharedBehaviour::Instance();
    if (!shared)
        return {};
    Orvo::RoutineHandle handle = shared->StartRoutine(std::move(routine));
    if (handle)
        AsyncOperationExtension::allRoutines().push_back(handle);
    return handle;
}

} // namespace

std::vector<Orvo::RoutineHandle>& AsyncOperationExtension::allRoutines() {
    static std::vector<Orvo::RoutineHandle> routines;
    return routines;
}

Orvo::RoutineHandle AsyncOperationExtension::StartRoutine(Iterator iterator,
                                                          std::function<void()> finishCallback) {
    return Keep(Step(std::move(iterator), std::move(finishCallback)));
}

Orvo::RoutineHandle AsyncOperationExtension::StartWaiting(std::function<bool()> isDone,
                                                          std::function<void()> finishCallback) {
    return Keep(Wait(std::move(isDone), std::move(finishCallback)));
}

// The handle is a copy, so passing an element of allRoutines() stays valid after the erase.
void AsyncOperationExtension::StopRoutine(Orvo::RoutineHandle routine) {
    auto& routines = allRoutines();
    auto found = std::find(routines.begin(), routines.end(), routine);
    if (found == routines.end())
        return;
    routines.erase(found);
    if (auto* shared = Modules::General::SharedBehaviour::InstanceIfExist())
        shared->StopRoutine(routine);
}
