#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/ProcessState.h"

#include <deque>
#include <map>
#include <memory>
#include <tuple>

namespace Core {

// Anything the late-update drain can deliver: Notify delivers the oldest pending raise of this event.
class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void Notify() = 0;
    // Consumes the oldest pending raise without delivering it.
    virtual void Discard() = 0;
};

// The queue of raised events, one entry per raise, delivered oldest first once per frame at late update. Main
// thread only.
class NotifierEvents {
public:
    static void Register(IEvent* newEvent);
    // The drain. Raises made by handlers join the same drain behind everything queued before them. A handler
    // that throws ends the drain for this frame (its raise is consumed; the rest wait for the next frame).
    static void Update();
    static size_t PendingCount();

    // Drops every pending raise of an event that is going away, so nothing delivers to a dead object.
    static void Forget(IEvent* event);
    // Drops every pending raise undelivered, so a world that is torn down (a test's) leaves nothing for the
    // next one's first drain.
    static void DiscardPending();

private:
    static std::deque<IEvent*>& Events();
};

namespace Detail {

template <class... A>
class EventCore : public IEvent {
public:
    using Action = Orvo::Delegate<void(A...)>;

    void SubscribeAction(Action action) { actions.Add(std::move(action)); }
    void UnsubscribeAction(const Action& action) { actions.Remove(action); }
    void RegisterRaise(A... args) {
        if constexpr (sizeof...(A) > 0)
            arguments.emplace_back(std::move(args)...);
        NotifierEvents::Register(this);
    }
    // The handler list is read here, at delivery; with no handler the raise is still consumed.
    void Notify() override {
        if constexpr (sizeof...(A) > 0) {
            std::tuple<A...> values = std::move(arguments.front());
            arguments.pop_front();
            std::apply([this](auto&... v) { actions.Invoke(v...); }, values);
        } else {
            actions.Invoke();
        }
    }
    void Discard() override {
        if constexpr (sizeof...(A) > 0)
            arguments.pop_front();
    }
    size_t HandlerCount() const { return actions.Count(); }

protected:
    Orvo::MulticastDelegate<A...> actions;
    std::deque<std::tuple<A...>> arguments;
};

} // namespace Detail

// Base of every typed global event: `struct EventFinish : GlobalEvent<EventFinish, FinishType> {};`
// nested in the raiser. Raising queues; listeners run in the late-update drain, one delivery per raise.
template <class TClass, class... TArguments>
class GlobalEvent : public Detail::EventCore<TArguments...> {
    static_assert(sizeof...(TArguments) <= 4, "global events carry at most four arguments");

public:
    using Action = Orvo::Delegate<void(TArguments...)>;

    static TClass& Instance() {
        static TClass instance;
        // Handlers go with the process state: a world torn down may leave its objects subscribed.
        static const Orvo::ProcessState::Registration reset =
            Orvo::ProcessState::OnReset([] { instance.actions.Clear(); });
        return instance;
    }
    static void Subscribe(Action action) { Instance().SubscribeAction(std::move(action)); }
    static void Unsubscribe(const Action& action) { Instance().UnsubscribeAction(action); }
    static void Register(TArguments... args) { Instance().RegisterRaise(std::move(args)...); }
};

// A one-argument global event that holds each handler at most once; subscribing again moves it to the end.
template <class TClass, class TArgument>
class SingleSubscriptionEvent : public Detail::EventCore<TArgument> {
public:
    using Action = Orvo::Delegate<void(TArgument)>;

    static TClass& Instance() {
        static TClass instance;
        // Handlers go with the process state: a world torn down may leave its objects subscribed.
        static const Orvo::ProcessState::Registration reset =
            Orvo::ProcessState::OnReset([] { instance.actions.Clear(); });
        return instance;
    }
    static void Subscribe(Action action) {
        TClass& self = Instance();
        self.actions.Remove(action);
        self.actions.Add(std::move(action));
    }
    static void Unsubscribe(const Action& action) { Instance().UnsubscribeAction(action); }
    static void Register(TArgument argument) { Instance().RegisterRaise(std::move(argument)); }
};

// Events owned by an object rather than a class-wide singleton; they deliver through the same queue.
template <class... TArgument>
class Event : public Detail::EventCore<TArgument...> {
    static_assert(sizeof...(TArgument) <= 1, "an owned event carries at most one argument");

public:
    using Action = Orvo::Delegate<void(TArgument...)>;
    ~Event() override;

    void Subscribe(Action action) { this->SubscribeAction(std::move(action)); }
    void Unsubscribe(const Action& action) { this->UnsubscribeAction(action); }
    void Register(TArgument... argument) { this->RegisterRaise(std::move(argument)...); }
};

// An owned event without arguments whose handlers are kept per key; a raise with key K calls only K's
// handlers.
template <class TFilter>
class FilteredEvent : public IEvent {
public:
    using Action = Orvo::Delegate<void()>;
    ~FilteredEvent() override;

    virtual void Subscribe(TFilter filter, Action action) {
        auto& handlers = actions[filter];
        if (!handlers)
            handlers = std::make_shared<Orvo::MulticastDelegate<>>();
        handlers->Add(std::move(action));
    }
    virtual void Unsubscribe(TFilter filter, const Action& action) {
        auto it = actions.find(filter);
        if (it == actions.end())
            return;
        it->second->Remove(action);
        if (it->second->Empty())
            actions.erase(it);
    }
    // Drops every handler of every key.
    void ClearHandlers() { actions.clear(); }
    void Register(TFilter filter) {
        filters.push_back(std::move(filter));
        NotifierEvents::Register(this);
    }
    void Notify() override {
        TFilter filter = std::move(filters.front());
        filters.pop_front();
        auto it = actions.find(filter);
        if (it == actions.end())
            return;
        // Held here: a handler may unsubscribe the last handler of its own key, erasing the entry.
        std::shared_ptr<Orvo::MulticastDelegate<>> handlers = it->second;
        handlers->Invoke();
    }
    void Discard() override { filters.pop_front(); }
    bool HasKey(const TFilter& filter) const { return actions.count(filter) != 0; }

protected:
    std::map<TFilter, std::shared_ptr<Orvo::MulticastDelegate<>>> actions;
    std::deque<TFilter> filters;
};

template <class... TArgument>
Event<TArgument...>::~Event() {
    NotifierEvents::Forget(this);
}

template <class TFilter>
FilteredEvent<TFilter>::~FilteredEvent() {
    NotifierEvents::Forget(this);
}

} // namespace Core
