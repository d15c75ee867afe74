#pragma once

#include "framework/core/Events/SubscriberDescriptors.h"
#include "framework/core/IDisposable.h"

#include <functional>
#include <memory>

namespace Modules::General::Ioc {

// Subscribing and unsubscribing, for an aggregator and for a scope over one. An empty subscriber gives an
// empty token (or false) and changes nothing. Subscribing what is already subscribed keeps one
// subscription; the token returned either way removes it.
class ISubscribersCollection {
public:
    virtual ~ISubscribersCollection() = default;

    virtual int SubscribersCount() const = 0;

    template <typename T>
    SubscriptionToken AddSubscriber(std::shared_ptr<IEventSubscriber<T>> subscriber) {
        if (!subscriber)
            return nullptr;
        return AddDescriptor(std::make_shared<SimpleSubscriberDescriptor<T>>(std::move(subscriber)));
    }
    template <typename T>
    SubscriptionToken AddSubscriber(EventCallback<T> subscriber) {
        if (!subscriber)
            return nullptr;
        return AddDescriptor(std::make_shared<DelegateSubscriberDescriptor<T>>(std::move(subscriber)));
    }
    // Handles every event type T for which the object is an IEventSubscriber<T>.
    SubscriptionToken AddSubscriber(std::shared_ptr<IEventSubscriberObject> subscriber) {
        if (!subscriber)
            return nullptr;
        return AddDescriptor(std::make_shared<ComplexSubscriberDescriptor>(std::move(subscriber)));
    }

    // False for a token this hub does not hold.
    virtual bool RemoveSubscriber(const SubscriptionToken& token) = 0;
    template <typename T>
    bool RemoveSubscriber(std::shared_ptr<IEventSubscriber<T>> subscriber) {
        return subscriber &&
               RemoveDescriptor(std::make_shared<SimpleSubscriberDescriptor<T>>(std::move(subscriber)));
    }
    template <typename T>
    bool RemoveSubscriber(EventCallback<T> subscriber) {
        return subscriber &&
               RemoveDescriptor(std::make_shared<DelegateSubscriberDescriptor<T>>(std::move(subscriber)));
    }
    bool RemoveSubscriber(std::shared_ptr<IEventSubscriberObject> subscriber) {
        return subscriber &&
               RemoveDescriptor(std::make_shared<ComplexSubscriberDescriptor>(std::move(subscriber)));
    }

protected:
    virtual SubscriptionToken AddDescriptor(SubscriberDescriptorPtr descriptor) = 0;
    // Removes the held descriptor equal to `descriptor`; whether one was held.
    virtual bool RemoveDescriptor(const SubscriberDescriptorPtr& descriptor) = 0;
};

// A group of subscriptions made through it, dropped together by Dispose (and on destruction). A disposed
// scope can be used again.
class IEventAggregatorScope : public ISubscribersCollection, public IDisposable {};

// Publish/subscribe hub. Publishing runs the synchronous part of every matching handler at once, on the
// publishing thread, and answers a task done when all handler tasks are.
class IEventAggregator : public ISubscribersCollection {
public:
    // An empty event gives a completed task. A handler that throws stops the publication and the
    // exception leaves here; faults inside handler tasks fault the returned task.
    template <typename T>
    Task PublishEventAsync(const T* evt) {
        if (!evt)
            return Task::CompletedTask();
        return Publish([](const ISubscriberDescriptor& d) { return d.HandlesEvent<T>(); },
                       [evt](ISubscriberDescriptor& d) { return PublishEventAsync<T>(d, *evt); });
    }
    template <typename T>
    Task PublishEventAsync(const T& evt) {
        return PublishEventAsync<T>(&evt);
    }

    virtual std::unique_ptr<IEventAggregatorScope> CreateScope() = 0;

    // Hands one event to one descriptor; no task for a descriptor of neither kind.
    template <typename T>
    static Task PublishEventAsync(ISubscriberDescriptor& descriptor, const T& evt) {
        if (auto* single = dynamic_cast<ISingleEventSubscriberDescriptor<T>*>(&descriptor))
            return single->PublishEventAsync(evt);
        if (auto* multi = dynamic_cast<IMultiEventsSubscriberDescriptor*>(&descriptor))
            return multi->PublishEventAsync<T>(evt);
        return Task();
    }

protected:
    virtual Task Publish(const std::function<bool(const ISubscriberDescriptor&)>& handles,
                         const std::function<Task(ISubscriberDescriptor&)>& deliver) = 0;
};

} // namespace Modules::General::Ioc
