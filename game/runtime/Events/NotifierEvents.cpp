#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "game/runtime/Events/GlobalEvent.h"
#include "game/runtime/Scheduler/Scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Core {

std::deque<IEvent*>& NotifierEvents::Events() {
    static std::deque<IEvent*> events;
    // What is pending when the process state is reset was raised by a world that is gone.
    static const Orvo::ProcessState::Registration reset =
        Orvo::ProcessState::OnReset(&NotifierEvents::DiscardPending);
    // The drain hooks the scheduler's late update (stage 4 of the frame) once, on first use, and stays
    // hooked.
    [[maybe_unused]] static bool hooked = (Scheduler::EventLateUpdate.Add(&NotifierEvents::Update), true);
    return events;
}

void NotifierEvents::Register(IEvent* newEvent) {
    Events().push_back(newEvent);
}

size_t NotifierEvents::PendingCount() {
    return Events().size();
}

void NotifierEvents::Update() {
    auto& events = Events();
    while (!events.empty()) {
        IEvent* next = events.front();
        events.pop_front();
        try {
            next->Notify();
        } catch (const std::exception& e) {
            Orvo::Log::Error(std::string("Global event handler failed: ") + e.what());
            return;
        } catch (...) {
            Orvo::Log::Error("Global event handler failed with an unknown exception");
            return;
        }
    }
}

void NotifierEvents::DiscardPending() {
    auto& events = Events();
    while (!events.empty()) {
        IEvent* next = events.front();
        events.pop_front();
        next->Discard();
    }
}

void NotifierEvents::Forget(IEvent* event) {
    auto& events = Events();
    events.erase(std::remove(events.begin(), events.end(), event), events.end());
}

} // namespace Core
