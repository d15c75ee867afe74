/*
 * Checks the queued events: Register stores a raise with its arguments, and NotifierEvents::Update
 * later delivers what is pending, in the order it was raised across all events. Handlers append to
 * a shared trace, so one string comparison covers which handlers ran, in what order and with which
 * values. The queue and the global events' handler lists outlive a test, so each test has to leave
 * both empty: TearDown removes the named handlers, and tests remove the delegates they create for
 * global events themselves.
 */
#include "game/runtime/Events/GlobalEvent.h"
#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Core;

namespace {

// Lives at file level because the plain functions below cannot capture a test's local variables.
std::string trace;

// An event passes itself as the first template argument, so two events with the same arguments are
// still distinct types with handlers of their own.
struct EventA : GlobalEvent<EventA, int> {};
struct EventB : GlobalEvent<EventB> {};
struct EventPair : GlobalEvent<EventPair, int, std::string> {};
struct EventOnce : SingleSubscriptionEvent<EventOnce, int> {};

// The usual shape: the event is declared inside the class that raises it.
struct Raiser {
    enum class Outcome { Won, Lost };
    struct EventFinish : GlobalEvent<EventFinish, Outcome> {};
};

void OnA(int v) {
    trace += "A" + std::to_string(v) + " ";
}
void OnB() {
    trace += "B ";
}
void OnOnce(int v) {
    trace += "O" + std::to_string(v) + " ";
}

class GlobalEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        NotifierEvents::Update(); // nothing left over from another test
        // Cleared after the drain, so that nothing a late delivery wrote can leak into this test's
        // comparison.
        trace.clear();
    }
    void TearDown() override {
        EventA::Unsubscribe(&OnA);
        // Repeated because one test subscribes OnA twice. For tests that did not subscribe a
        // handler, removing it has no effect.
        EventA::Unsubscribe(&OnA);
        EventB::Unsubscribe(&OnB);
        EventOnce::Unsubscribe(&OnOnce);
        // Runs once the handlers above are gone, so raises still pending are used up without
        // reaching them.
        NotifierEvents::Update();
    }
};

TEST_F(GlobalEventTest, RaisesAreDeliveredOncePerRegisterInGlobalRaiseOrder) {
    EventA::Subscribe(&OnA);
    EventB::Subscribe(&OnB);
    EventA::Register(1);
    EventB::Register();
    EventA::Register(2);
    EventA::Register(3);
    EXPECT_EQ(trace, "") << "raising never calls a listener";
    NotifierEvents::Update();
    // B sits between A1 and A2 because events share one queue; separate queues per event would
    // give a different order.
    EXPECT_EQ(trace, "A1 B A2 A3 ");
}

TEST_F(GlobalEventTest, ARaiseWithNoListenerIsConsumed) {
    EventA::Register(7);
    NotifierEvents::Update();
    EventA::Subscribe(&OnA);
    // A second drain with a listener now present shows that the 7 was used up by the first one and
    // not kept for later.
    NotifierEvents::Update();
    EXPECT_EQ(trace, "");
    EventA::Register(8);
    NotifierEvents::Update();
    EXPECT_EQ(trace, "A8 ");
}

// A torn-down world's raises are dropped with their arguments: the next raise delivers its own value.
TEST_F(GlobalEventTest, DiscardedRaisesAreNeverDeliveredAndLaterRaisesKeepTheirArguments) {
    EventA::Subscribe(&OnA);
    EventB::Subscribe(&OnB);
    EventA::Register(1);
    EventB::Register();
    EventA::Register(2);
    {
        // An event object with its own handlers shares the same queue, so DiscardPending drops its
        // raise of 5 too.
        Event<int> owned;
        owned.Subscribe([](int v) { trace += "E" + std::to_string(v) + " "; });
        owned.Register(5);
        NotifierEvents::DiscardPending();
        EXPECT_EQ(NotifierEvents::PendingCount(), 0u);
        owned.Register(6);
        NotifierEvents::Update();
    }
    // If dropping the raises left their arguments behind, this one would deliver the old 1 in
    // place of 3.
    EventA::Register(3);
    NotifierEvents::Update();
    EXPECT_EQ(trace, "E6 A3 ");
}

TEST_F(GlobalEventTest, HandlersListIsReadAtDeliveryAndRaisesFromHandlersJoinTheSameDrain) {
    EventA::Register(1);
    EventA::Subscribe(&OnA); // subscribed after the raise, before the drain: receives it
    // Held in a variable because the same delegate is needed again to unsubscribe it at the end.
    Orvo::Delegate<void()> raiser([] {
        trace += "b-raises ";
        EventA::Register(9);
    });
    EventB::Subscribe(raiser);
    EventB::Register();
    EventA::Register(2);
    NotifierEvents::Update();
    // The 9 raised by the handler goes to the back of the queue, behind the 2 that was already
    // waiting, and is still delivered by the same Update.
    EXPECT_EQ(trace, "A1 b-raises A2 A9 ");
    EventB::Unsubscribe(raiser);
}

TEST_F(GlobalEventTest, UnsubscribingALaterHandlerDuringDeliveryAppliesFromTheNextDelivery) {
    Orvo::Delegate<void(int)> later([](int v) { trace += "L" + std::to_string(v) + " "; });
    Orvo::Delegate<void(int)> first([&](int v) {
        trace += "F" + std::to_string(v) + " ";
        // The delivery under way still reaches the later handler, hence L1 after F1. For the
        // second raise it is gone, and removing it once more does nothing.
        EventA::Unsubscribe(later);
    });
    EventA::Subscribe(first);
    EventA::Subscribe(later);
    EventA::Register(1);
    EventA::Register(2);
    NotifierEvents::Update();
    EXPECT_EQ(trace, "F1 L1 F2 ");
    EventA::Unsubscribe(first);
}

TEST_F(GlobalEventTest, AChainOfRaisingHandlersIsDrainedInOneGo) {
    int delivered = 0;
    Orvo::Delegate<void(int)> relay([&](int v) {
        ++delivered;
        if (v > 0)
            EventA::Register(v - 1);
    });
    EventA::Subscribe(relay);
    EventA::Register(50);
    NotifierEvents::Update();
    // Each delivery raises the next lower value, so 50 down to 0 makes 51 deliveries from a single
    // Update.
    EXPECT_EQ(delivered, 51);
    EXPECT_EQ(NotifierEvents::PendingCount(), 0u);
    EventA::Unsubscribe(relay);
}

TEST_F(GlobalEventTest, DoubleSubscriptionRunsTwiceExceptOnSingleSubscriptionEvents) {
    EventA::Subscribe(&OnA);
    EventA::Subscribe(&OnA);
    EventOnce::Subscribe(&OnOnce);
    EventOnce::Subscribe(&OnOnce);
    EventA::Register(1);
    EventOnce::Register(2);
    NotifierEvents::Update();
    // The ordinary event keeps both entries for OnA and calls it twice; the single-subscription
    // event keeps one for OnOnce.
    EXPECT_EQ(trace, "A1 A1 O2 ");
}

TEST_F(GlobalEventTest, ASingleSubscriptionMovesARepeatedHandlerToTheEnd) {
    Orvo::Delegate<void(int)> other([](int v) { trace += "X" + std::to_string(v) + " "; });
    EventOnce::Subscribe(&OnOnce);
    EventOnce::Subscribe(other);
    // Subscribing again drops the earlier entry and adds a new one at the end, so the other
    // handler now runs first.
    EventOnce::Subscribe(&OnOnce);
    EventOnce::Register(1);
    NotifierEvents::Update();
    EXPECT_EQ(trace, "X1 O1 ");
    EventOnce::Unsubscribe(other);
}

TEST_F(GlobalEventTest, AnEventNestedInItsRaiserIsReachedThroughIt) {
    // Starts as the outcome that is not raised, so a missing delivery would show.
    Raiser::Outcome got = Raiser::Outcome::Won;
    Orvo::Delegate<void(Raiser::Outcome)> onFinish([&](Raiser::Outcome o) { got = o; });
    Raiser::EventFinish::Subscribe(onFinish);
    // Register is a static function, so its address fits an ordinary function pointer and can be
    // handed over as a callback.
    void (*asButtonAction)(Raiser::Outcome) = &Raiser::EventFinish::Register;
    asButtonAction(Raiser::Outcome::Lost);
    NotifierEvents::Update();
    EXPECT_EQ(got, Raiser::Outcome::Lost);
    Raiser::EventFinish::Unsubscribe(onFinish);
}

TEST_F(GlobalEventTest, SeveralArgumentsStayPaired) {
    std::string got;
    Orvo::Delegate<void(int, std::string)> h(
        [&](int n, std::string s) { got += std::to_string(n) + s + " "; });
    EventPair::Subscribe(h);
    EventPair::Register(1, "x");
    // Both raises wait in the queue together; each must come out with its own number and text.
    EventPair::Register(2, "y");
    NotifierEvents::Update();
    EXPECT_EQ(got, "1x 2y ");
    EventPair::Unsubscribe(h);
}

TEST_F(GlobalEventTest, AFailingHandlerEndsThisFramesDrainAndTheRestWaits) {
    Orvo::LogCapture log;
    Orvo::Delegate<void()> thrower([] { throw std::runtime_error("boom"); });
    EventB::Subscribe(thrower);
    EventA::Subscribe(&OnA);
    EventB::Register();
    EventA::Register(1);
    NotifierEvents::Update();
    // The exception does not escape Update. It is logged, the drain stops there, and the raise of
    // EventA behind it stays queued.
    EXPECT_EQ(trace, "");
    EXPECT_TRUE(log.Contains("boom"));
    // With the throwing handler gone, the next Update can go on to the raise that was left
    // waiting.
    EventB::Unsubscribe(thrower);
    NotifierEvents::Update();
    EXPECT_EQ(trace, "A1 ");
}

TEST_F(GlobalEventTest, FilteredEventCallsOnlyTheRaisedKeyAndDropsEmptyKeys) {
    FilteredEvent<int> keys;
    Orvo::Delegate<void()> k1([] { trace += "k1 "; });
    Orvo::Delegate<void()> k2([] { trace += "k2 "; });
    keys.Subscribe(1, k1);
    keys.Subscribe(2, k2);
    keys.Register(2);
    NotifierEvents::Update();
    EXPECT_EQ(trace, "k2 ");
    keys.Unsubscribe(2, k2);
    // Removing the last handler of a key removes the key itself. Raising it afterwards is allowed
    // and calls nothing.
    EXPECT_FALSE(keys.HasKey(2));
    keys.Register(2);
    NotifierEvents::Update();
    EXPECT_EQ(trace, "k2 ");
}

TEST_F(GlobalEventTest, AnOwnedEventDestroyedWhilePendingIsNotDelivered) {
    {
        // The inner block ends this event's life while its raise is still queued. Update must skip
        // that raise without touching the destroyed event and still deliver B, which was raised
        // after it.
        Event<int> owned;
        owned.Subscribe(Orvo::Delegate<void(int)>([](int) { trace += "owned "; }));
        owned.Register(1);
        EventB::Subscribe(&OnB);
        EventB::Register();
    }
    NotifierEvents::Update();
    EXPECT_EQ(trace, "B ");
}

} // namespace
