/*
 * Keeps the set of event subscribers behind a mutex and delivers published events to those that
 * match. A Scope forwards its subscriptions to the aggregator and also remembers them under its
 * own lock, so that Dispose can drop the whole group at once. Subscription tokens are the
 * descriptors themselves, seen through a more general pointer type, and removal casts them back.
 */
#include "framework/core/Events/EventAggregator.h"

namespace Modules::General::Ioc {

int EventAggregator::SubscribersCount() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(subscribers.size());
}

SubscriptionToken EventAggregator::AddDescriptor(SubscriberDescriptorPtr descriptor) {
    std::lock_guard lock(mutex);
    subscribers.insert(descriptor);
    return descriptor;
}

bool EventAggregator::RemoveSubscriber(const SubscriptionToken& token) {
    // A null token or one of another kind casts to null and gives false, as does a token that has
    // already been removed.
    auto descriptor = std::dynamic_pointer_cast<ISubscriberDescriptor>(token);
    return descriptor && RemoveDescriptor(descriptor);
}

bool EventAggregator::RemoveDescriptor(const SubscriberDescriptorPtr& descriptor) {
    std::lock_guard lock(mutex);
    return subscribers.erase(descriptor) > 0;
}

SubscriptionToken EventAggregator::RemoveSubscriberInternal(const SubscriberDescriptorPtr& descriptor) {
    // Hands the descriptor back only if this call removed it, which lets a scope tell a real
    // removal from a repeated one.
    return descriptor && RemoveDescriptor(descriptor) ? descriptor : nullptr;
}

// Returns a copy, so the caller can walk it without the lock while subscriptions change.
std::vector<SubscriberDescriptorPtr> EventAggregator::GetSubscriberDescriptors() const {
    std::lock_guard lock(mutex);
    return {subscribers.begin(), subscribers.end()};
}

void EventAggregator::RemoveAll(const DescriptorSet& tokens) {
    std::lock_guard lock(mutex);
    for (const SubscriberDescriptorPtr& token : tokens)
        subscribers.erase(token);
}

// Matching subscribers are collected first and then called, so delivery does not iterate the live
// set, and the shared pointers keep the selected descriptors alive. The lock is held through both
// steps: whatever deliver runs synchronously delays subscribing and unsubscribing on other
// threads. An exception from deliver ends the loop, and the remaining subscribers are not called.
Task EventAggregator::Publish(const std::function<bool(const ISubscriberDescriptor&)>& handles,
                              const std::function<Task(ISubscriberDescriptor&)>& deliver) {
    std::vector<Task> tasks;
    {
        std::lock_guard lock(mutex);
        std::vector<SubscriberDescriptorPtr> selected;
        for (const SubscriberDescriptorPtr& descriptor : subscribers)
            if (handles(*descriptor))
                selected.push_back(descriptor);
        for (const SubscriberDescriptorPtr& descriptor : selected)
            if (Task task = deliver(*descriptor))
                tasks.push_back(std::move(task));
    }
    return Task::WhenAll(tasks);
}

std::unique_ptr<IEventAggregatorScope> EventAggregator::CreateScope() {
    // The scope refers to this aggregator, which must therefore outlive it.
    return std::make_unique<Scope>(*this);
}

int EventAggregator::Scope::SubscribersCount() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(tokens.size());
}

SubscriptionToken EventAggregator::Scope::AddDescriptor(SubscriberDescriptorPtr descriptor) {
    // The aggregator's call finishes before the scope's lock is taken, so the two locks are not
    // nested here; the removal methods keep the same order.
    SubscriptionToken token = eventAggregator.AddDescriptor(std::move(descriptor));
    if (auto held = std::dynamic_pointer_cast<ISubscriberDescriptor>(token)) {
        std::lock_guard lock(mutex);
        tokens.insert(held);
    }
    return token;
}

bool EventAggregator::Scope::RemoveSubscriber(const SubscriptionToken& token) {
    // The aggregator is asked whether or not this scope made the subscription, so a token from
    // elsewhere is removed too; the erase below then finds nothing.
    bool removed = eventAggregator.RemoveSubscriber(token);
    if (auto descriptor = std::dynamic_pointer_cast<ISubscriberDescriptor>(token)) {
        std::lock_guard lock(mutex);
        tokens.erase(descriptor);
    }
    return removed;
}

bool EventAggregator::Scope::RemoveDescriptor(const SubscriberDescriptorPtr& descriptor) {
    SubscriptionToken token = eventAggregator.RemoveSubscriberInternal(descriptor);
    if (!token)
        return false;
    std::lock_guard lock(mutex);
    tokens.erase(descriptor);
    return true;
}

// Tokens already removed directly through the aggregator may still be listed here, and erasing
// them again does nothing. Clearing the list makes a second call return early, and subscriptions
// added later are tracked afresh.
void EventAggregator::Scope::Dispose() {
    std::lock_guard lock(mutex);
    if (tokens.empty())
        return;
    eventAggregator.RemoveAll(tokens);
    tokens.clear();
}

} // namespace Modules::General::Ioc
