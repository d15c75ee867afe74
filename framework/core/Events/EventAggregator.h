#pragma once

#include "framework/core/Events/ISubscribersCollection.h"

#include <mutex>
#include <unordered_set>
#include <vector>

namespace Modules::General::Ioc {

// Thread-safe: one re-entrant lock guards the descriptors, so a handler may subscribe or unsubscribe on
// the same hub while it runs (the change reaches later publications); other threads wait until the
// synchronous parts of all handlers of a publication have run.
class EventAggregator : public IEventAggregator {
public:
    using ISubscribersCollection::RemoveSubscriber;

    int SubscribersCount() const override;
    bool RemoveSubscriber(const SubscriptionToken& token) override;
    std::unique_ptr<IEventAggregatorScope> CreateScope() override;

    // A copy of the descriptors held now.
    std::vector<SubscriberDescriptorPtr> GetSubscriberDescriptors() const;
    // The removed subscription's token, or empty when none was held.
    SubscriptionToken RemoveSubscriberInternal(const SubscriberDescriptorPtr& descriptor);

    class Scope;

protected:
    SubscriptionToken AddDescriptor(SubscriberDescriptorPtr descriptor) override;
    bool RemoveDescriptor(const SubscriberDescriptorPtr& descriptor) override;
    Task Publish(const std::function<bool(const ISubscriberDescriptor&)>& handles,
                 const std::function<Task(ISubscriberDescriptor&)>& deliver) override;

private:
    using DescriptorSet =
        std::unordered_set<SubscriberDescriptorPtr, SubscriberDescriptorHash, SubscriberDescriptorEqual>;

    void RemoveAll(const DescriptorSet& tokens);

    mutable std::recursive_mutex mutex;
    DescriptorSet subscribers;
};

// Subscribes on its aggregator and remembers the tokens. Thread-safe; its lock is taken before the
// aggregator's, never after. The aggregator must outlive it.
class EventAggregator::Scope : public IEventAggregatorScope {
public:
    using ISubscribersCollection::RemoveSubscriber;

    explicit Scope(EventAggregator& eventAggregator) : eventAggregator(eventAggregator) {}
    ~Scope() override { Dispose(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    int SubscribersCount() const override;
    bool RemoveSubscriber(const SubscriptionToken& token) override;
    void Dispose() override;

protected:
    SubscriptionToken AddDescriptor(SubscriberDescriptorPtr descriptor) override;
    bool RemoveDescriptor(const SubscriberDescriptorPtr& descriptor) override;

private:
    EventAggregator& eventAggregator;
    mutable std::mutex mutex;
    DescriptorSet tokens;
};

} // namespace Modules::General::Ioc
