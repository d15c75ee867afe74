/*
 * Covers event publishing through an aggregator, through scopes that own part of its
 * subscriptions, and through a process-wide dispatcher. A subscriber may be a callback, a handler
 * for one event type, or an object handling several; adding one yields a token, and either the
 * token or an equal subscriber removes it. Publishing calls the handlers of the event's type and
 * returns a task that waits for theirs. The tests pin down which subscriptions count as equal, how
 * failures travel, and what a handler may do during a publication.
 */
#include "framework/core/Events/EventAggregator.h"
#include "framework/core/Events/EventDispatcher.h"

#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

using namespace Modules::General;
using namespace Modules::General::Ioc;

namespace {

struct EventA : IEvent {
    int value = 0;
};
struct EventB : IEvent {};
// Exists to show that an event is matched by its own type and not by its base.
struct DerivedA : EventA {};

// Handles A and B; subscribed as one object.
class Both : public IEventSubscriber<EventA>, public IEventSubscriber<EventB> {
public:
    Task OnHandleEventAsync(const EventA&) override {
        ++a;
        return Task::CompletedTask();
    }
    Task OnHandleEventAsync(const EventB&) override {
        ++b;
        return Task::CompletedTask();
    }
    int a = 0;
    int b = 0;
};

// Shared by several tests, so each one that checks it sets it to 0 first. Count is a plain
// function because two uses of its address compare equal, which the tests of duplicate
// subscriptions need.
int calls = 0;
Task Count(const EventA&) {
    ++calls;
    return Task::CompletedTask();
}

} // namespace

// Adding an equal callback creates no second entry, and both tokens stand for the same
// subscription. Whichever is used first removes it; the other then gets false.
TEST(EventAggregator, TheSameCallbackTwiceIsOneSubscription) {
    EventAggregator hub;
    calls = 0;
    SubscriptionToken first = hub.AddSubscriber<EventA>(&Count);
    SubscriptionToken second = hub.AddSubscriber<EventA>(&Count);
    EXPECT_EQ(hub.SubscribersCount(), 1);
    hub.PublishEventAsync(EventA{});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hub.RemoveSubscriber(second));
    EXPECT_FALSE(hub.RemoveSubscriber(first));
    EXPECT_EQ(hub.SubscribersCount(), 0);
}

TEST(EventAggregator, EqualSubscribersAreRemovedBySubscriberOfEveryKind) {
    EventAggregator hub;
    auto both = std::make_shared<Both>();
    hub.AddSubscriber<EventA>(&Count);
    hub.AddSubscriber<EventA>(std::shared_ptr<IEventSubscriber<EventA>>(both));
    // The same object again, but subscribed as a whole and not as a handler of EventA. That is a
    // separate subscription, so the count is 3, and each one has to be removed in the form in
    // which it was added.
    hub.AddSubscriber(both);
    EXPECT_EQ(hub.SubscribersCount(), 3);
    EXPECT_TRUE(hub.RemoveSubscriber<EventA>(&Count));
    EXPECT_TRUE(hub.RemoveSubscriber<EventA>(std::shared_ptr<IEventSubscriber<EventA>>(both)));
    EXPECT_TRUE(hub.RemoveSubscriber(both));
    EXPECT_FALSE(hub.RemoveSubscriber(both));
    // A default token belongs to no subscription and is refused without harm.
    EXPECT_FALSE(hub.RemoveSubscriber(SubscriptionToken()));
    EXPECT_EQ(hub.SubscribersCount(), 0);
}

TEST(EventAggregator, AnObjectHearsEveryTypeItHandlesButNoDerivedType) {
    EventAggregator hub;
    auto both = std::make_shared<Both>();
    hub.AddSubscriber(both);
    hub.PublishEventAsync(EventA{});
    hub.PublishEventAsync(EventB{});
    // Both could accept this event as an EventA, yet its counter stays at 1 because the lookup
    // uses the exact type.
    hub.PublishEventAsync(DerivedA{});
    EXPECT_EQ(both->a, 1);
    EXPECT_EQ(both->b, 1);
}

TEST(EventAggregator, PublishingCompletesWhenAllHandlerTasksDo) {
    EventAggregator hub;
    // With no subscribers, or with a null event, there is nothing to wait for and the task is
    // already complete.
    EXPECT_TRUE(hub.PublishEventAsync(EventA{}).IsCompleted());
    EXPECT_TRUE(hub.PublishEventAsync<EventA>(nullptr).IsCompleted());

    TaskCompletionSource pending;
    hub.AddSubscriber<EventA>([&](const EventA&) { return pending.GetTask(); });
    // A handler may return an empty Task; it neither breaks the publication nor ends the wait for
    // the pending one.
    hub.AddSubscriber<EventA>([](const EventA&) { return Task(); });
    Task published = hub.PublishEventAsync(EventA{});
    EXPECT_FALSE(published.IsCompleted());
    // Completing the last open handler with an exception completes the published task as faulted,
    // so the error reaches whoever waits on it.
    pending.TrySetException(std::make_exception_ptr(std::runtime_error("late")));
    EXPECT_TRUE(published.IsFaulted());
}

// An exception thrown directly by a handler, and not through its task, leaves PublishEventAsync
// itself.
TEST(EventAggregator, AThrowingHandlerStopsThePublicationAndReleasesTheLock) {
    EventAggregator hub;
    hub.AddSubscriber<EventA>([](const EventA&) -> Task { throw std::runtime_error("sync"); });
    EXPECT_THROW(hub.PublishEventAsync(EventA{}), std::runtime_error);
    // Uses another thread because only that shows the lock is free. If the throw left it held,
    // AddSubscriber would block and the join would never return.
    std::thread other(
        [&] { hub.AddSubscriber<EventB>([](const EventB&) { return Task::CompletedTask(); }); });
    other.join();
    EXPECT_EQ(hub.SubscribersCount(), 2);
}

// The handler changes the subscriptions while they are being called. The new one is counted at
// once but not run for the current event, so a handler that subscribes cannot extend its own
// publication.
TEST(EventAggregator, HandlersMaySubscribeDuringAPublicationForLaterOnes) {
    EventAggregator hub;
    int late = 0;
    hub.AddSubscriber<EventA>([&](const EventA&) {
        hub.AddSubscriber<EventA>([&](const EventA&) {
            ++late;
            return Task::CompletedTask();
        });
        return Task::CompletedTask();
    });
    hub.PublishEventAsync(EventA{});
    EXPECT_EQ(late, 0);
    EXPECT_EQ(hub.SubscribersCount(), 2);
}

TEST(EventAggregator, DisposingAScopeRemovesOnlyItsSubscriptions) {
    EventAggregator hub;
    calls = 0;
    SubscriptionToken direct = hub.AddSubscriber<EventB>([](const EventB&) { return Task::CompletedTask(); });
    auto scope = hub.CreateScope();
    scope->AddSubscriber<EventA>(&Count);
    scope->AddSubscriber(std::make_shared<Both>());
    // The scope counts its own two subscriptions, while the aggregator counts those and the direct
    // one.
    EXPECT_EQ(scope->SubscribersCount(), 2);
    EXPECT_EQ(hub.SubscribersCount(), 3);

    scope->Dispose();
    EXPECT_EQ(scope->SubscribersCount(), 0);
    EXPECT_EQ(hub.SubscribersCount(), 1);
    hub.PublishEventAsync(EventA{});
    EXPECT_EQ(calls, 0);

    // Used again after disposal, and dropped with it.
    scope->AddSubscriber<EventA>(&Count);
    EXPECT_EQ(hub.SubscribersCount(), 2);
    // Destroying the scope removes its subscriptions just as Dispose does, so the count falls back
    // to the direct one.
    scope.reset();
    EXPECT_EQ(hub.SubscribersCount(), 1);
    EXPECT_TRUE(hub.RemoveSubscriber(direct));
}

// A scope's answer tells whether the aggregator still held the subscription. The first token is
// already gone there, so the result is false.
TEST(EventAggregator, ScopeRemovalAnswersForTheAggregator) {
    EventAggregator hub;
    auto scope = hub.CreateScope();
    SubscriptionToken outside = hub.AddSubscriber<EventA>(&Count);
    hub.RemoveSubscriber(outside);
    EXPECT_FALSE(scope->RemoveSubscriber(outside));

    SubscriptionToken token = scope->AddSubscriber<EventA>(&Count);
    // Removing by callback must also update the scope's own record; its count drops to 0 and the
    // token is spent.
    EXPECT_TRUE(scope->RemoveSubscriber<EventA>(&Count));
    EXPECT_EQ(scope->SubscribersCount(), 0);
    EXPECT_FALSE(scope->RemoveSubscriber(token));
}

TEST(EventAggregator, AnObjectAskedForATypeItDoesNotHandleWarns) {
    Orvo::LogCapture log;
    // The descriptor is called directly because publishing through an aggregator picks handlers by
    // type and would not offer it this event.
    ComplexSubscriberDescriptor descriptor(std::make_shared<Both>());
    struct Other : IEvent {};
    EXPECT_FALSE(IEventAggregator::PublishEventAsync(descriptor, Other{}));
    EXPECT_TRUE(log.Contains("Failed to pass an event of type '"));
    EXPECT_TRUE(log.Contains("Other' to subscriber of type 'Both' because"));
    // Type names are logged without their namespaces, so no scope separator may appear.
    EXPECT_FALSE(log.Contains("::"));
    EXPECT_TRUE(log.Contains("because the subscriber doesn't inherit interface IEventSubscriber"));
}

// A callback returning nothing is put in a new wrapper each time, so the two subscriptions are not
// equal and one event adds 1 twice.
TEST(EventDispatcher, PlainCallbacksAreWrappedAnewOnEverySubscribe) {
    int heard = 0;
    auto plain = [&](const EventA& evt) { heard += evt.value; };
    SubscriptionToken first = EventDispatcher::Subscribe<EventA>(plain);
    SubscriptionToken second = EventDispatcher::Subscribe<EventA>(plain);
    EventA evt;
    evt.value = 1;
    EventDispatcher::Dispatch(evt);
    EXPECT_EQ(heard, 2);
    // The dispatcher outlives the test and the lambda refers to a local variable, so both
    // subscriptions have to be removed before the end.
    EventDispatcher::Unsubscribe(first);
    EventDispatcher::Unsubscribe(second);
    EventDispatcher::Dispatch(evt);
    EXPECT_EQ(heard, 2);
}

// A callback that already returns a Task is passed on unwrapped. The two forms of Count therefore
// compare equal, make one subscription, and the first token alone ends it.
TEST(EventDispatcher, TaskCallbacksKeepTheirIdentity) {
    calls = 0;
    SubscriptionToken token = EventDispatcher::Subscribe<EventA>(EventCallback<EventA>(&Count));
    SubscriptionToken again = EventDispatcher::Subscribe<EventA>(&Count);
    EventDispatcher::Dispatch(EventA{});
    EXPECT_EQ(calls, 1);
    EventDispatcher::Unsubscribe(token);
    EventDispatcher::Dispatch(EventA{});
    EXPECT_EQ(calls, 1);
}
