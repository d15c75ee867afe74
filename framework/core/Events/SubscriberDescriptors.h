#pragma once

#include "framework/core/Events/IEvent.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace Modules::General::Ioc {

// What subscribing returns and unsubscribing takes.
class ISubscriptionToken {
public:
    virtual ~ISubscriptionToken() = default;
};

using SubscriptionToken = std::shared_ptr<ISubscriptionToken>;

// One subscription; it is its own token. Equal descriptors name the same subscription.
class ISubscriberDescriptor : public ISubscriptionToken {
public:
    // Matching is by the exact event type: no event of a derived type reaches a subscriber of its base.
    template <typename T>
    bool HandlesEvent() const {
        if (const std::type_info* type = EventType())
            return *type == typeid(T);
        return dynamic_cast<IEventSubscriber<T>*>(SubscriberObject()) != nullptr;
    }
    virtual bool Equals(const ISubscriberDescriptor& other) const = 0;
    virtual size_t Hash() const = 0;

protected:
    // The one event type of a single-event descriptor, else null.
    virtual const std::type_info* EventType() const { return nullptr; }
    // The object of a many-events descriptor, else null.
    virtual IEventSubscriberObject* SubscriberObject() const { return nullptr; }
};

using SubscriberDescriptorPtr = std::shared_ptr<ISubscriberDescriptor>;

template <typename T>
class ISingleEventSubscriberDescriptor : public ISubscriberDescriptor {
public:
    virtual Task PublishEventAsync(const T& evt) = 0;

protected:
    const std::type_info* EventType() const override { return &typeid(T); }
};

class IMultiEventsSubscriberDescriptor : public ISubscriberDescriptor {
public:
    // No task (and a warning) when the object does not handle T.
    template <typename T>
    Task PublishEventAsync(const T& evt) {
        if (auto* handler = dynamic_cast<IEventSubscriber<T>*>(SubscriberObject()))
            return handler->OnHandleEventAsync(evt);
        WarnNotHandled(typeid(T), SubscriberObject());
        return Task();
    }

private:
    static void WarnNotHandled(const std::type_info& eventType, const IEventSubscriberObject* subscriber);
};

// The full display name of a run-time type, dotted as the log shows it.
std::string TypeDisplayName(const std::type_info& type);

template <typename T>
class DelegateSubscriberDescriptor : public ISingleEventSubscriberDescriptor<T> {
public:
    explicit DelegateSubscriberDescriptor(EventCallback<T> subscriber) : subscriber(std::move(subscriber)) {}

    Task PublishEventAsync(const T& evt) override { return subscriber(evt); }
    bool Equals(const ISubscriberDescriptor& other) const override {
        auto* same = dynamic_cast<const DelegateSubscriberDescriptor*>(&other);
        return same && same->subscriber == subscriber;
    }
    // Callbacks carry no hash of their own; equal ones share this one.
    size_t Hash() const override { return typeid(T).hash_code(); }

private:
    EventCallback<T> subscriber;
};

template <typename T>
class SimpleSubscriberDescriptor : public ISingleEventSubscriberDescriptor<T> {
public:
    explicit SimpleSubscriberDescriptor(std::shared_ptr<IEventSubscriber<T>> subscriber)
        : subscriber(std::move(subscriber)) {}

    Task PublishEventAsync(const T& evt) override { return subscriber->OnHandleEventAsync(evt); }
    bool Equals(const ISubscriberDescriptor& other) const override {
        auto* same = dynamic_cast<const SimpleSubscriberDescriptor*>(&other);
        return same && same->subscriber == subscriber;
    }
    size_t Hash() const override {
        return (17 * 31 + std::hash<IEventSubscriber<T>*>{}(subscriber.get())) * 31 + typeid(T).hash_code();
    }

private:
    std::shared_ptr<IEventSubscriber<T>> subscriber;
};

class ComplexSubscriberDescriptor : public IMultiEventsSubscriberDescriptor {
public:
    explicit ComplexSubscriberDescriptor(std::shared_ptr<IEventSubscriberObject> subscriber)
        : subscriber(std::move(subscriber)) {}

    bool Equals(const ISubscriberDescriptor& other) const override {
        auto* same = dynamic_cast<const ComplexSubscriberDescriptor*>(&other);
        return same && same->subscriber == subscriber;
    }
    size_t Hash() const override { return std::hash<IEventSubscriberObject*>{}(subscriber.get()); }

protected:
    IEventSubscriberObject* SubscriberObject() const override { return subscriber.get(); }

private:
    std::shared_ptr<IEventSubscriberObject> subscriber;
};

// Set semantics by descriptor equality.
struct SubscriberDescriptorHash {
    size_t operator()(const SubscriberDescriptorPtr& d) const { return d->Hash(); }
};
struct SubscriberDescriptorEqual {
    bool operator()(const SubscriberDescriptorPtr& a, const SubscriberDescriptorPtr& b) const {
        return a->Equals(*b);
    }
};

} // namespace Modules::General::Ioc
