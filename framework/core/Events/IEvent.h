#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/Tasks/Task.h"

namespace Modules::General::Ioc {

// Every event type published on an aggregator derives from this. Not the game's deferred global event.
struct IEvent {
    virtual ~IEvent() = default;
};

// What an object subscribed as a whole derives from (virtually, through each IEventSubscriber<T>), so
// the aggregator can ask which event types it handles.
class IEventSubscriberObject {
public:
    virtual ~IEventSubscriberObject() = default;
};

template <typename T>
class IEventSubscriber : public virtual IEventSubscriberObject {
public:
    virtual Task OnHandleEventAsync(const T& evt) = 0;
};

// A task-returning handler of one event type; copies of one delegate are equal, so it can be removed.
template <typename T>
using EventCallback = Orvo::Delegate<Task(const T&)>;

} // namespace Modules::General::Ioc
