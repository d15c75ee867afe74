/*
 * Checks when two delegates count as equal, and how a MulticastDelegate adds, removes and calls
 * handlers, also from inside a call and from several threads. The handlers append a name and the
 * argument to one shared string, so a single comparison shows which of them ran, how often and in
 * what order. That string outlives each test, so it is cleared before every call that is checked.
 */
#include "engine/base/Delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace Orvo;

namespace {
std::string trace;
void FreeA(int v) {
    trace += "a" + std::to_string(v);
}
void FreeB(int v) {
    trace += "b" + std::to_string(v);
}
struct Listener {
    std::string name;
    void On(int v) { trace += name + std::to_string(v); }
    void Other(int v) { trace += "?" + std::to_string(v); }
};
} // namespace

TEST(Delegate, IdentityByFunctionMethodAndLambdaCopy) {
    Listener x{"x"}, y{"y"};
    EXPECT_EQ(Delegate<void(int)>(&FreeA), Delegate<void(int)>(&FreeA));
    EXPECT_FALSE(Delegate<void(int)>(&FreeA) == Delegate<void(int)>(&FreeB));
    EXPECT_EQ(Delegate<void(int)>(&x, &Listener::On), Delegate<void(int)>(&x, &Listener::On));
    EXPECT_FALSE(Delegate<void(int)>(&x, &Listener::On) == Delegate<void(int)>(&y, &Listener::On));
    EXPECT_FALSE(Delegate<void(int)>(&x, &Listener::On) == Delegate<void(int)>(&x, &Listener::Other));
    auto lambda = [](int) {};
    // Two delegates made from the same lambda differ; only a copy of the delegate is equal to it.
    // To unsubscribe a lambda later, keep the delegate that was added.
    Delegate<void(int)> d1(lambda), d2(lambda);
    Delegate<void(int)> copy = d1;
    EXPECT_EQ(copy, d1);
    EXPECT_FALSE(d1 == d2);
}

TEST(MulticastDelegate, DuplicatesRunTwiceAndRemovalTakesTheLastOccurrence) {
    MulticastDelegate<int> ev;
    Listener x{"x"};
    ev += &FreeA;
    ev += {&x, &Listener::On};
    ev += &FreeA;
    trace.clear();
    ev(1);
    EXPECT_EQ(trace, "a1x1a1");
    ev -= &FreeA;
    trace.clear();
    ev(2);
    EXPECT_EQ(trace, "a2x2");
    // Removing a handler that was not added returns false and leaves the list as it was.
    EXPECT_FALSE(ev.Remove(&FreeB));
    EXPECT_EQ(ev.Count(), 2u);
}

TEST(MulticastDelegate, ChangesDuringACallApplyFromTheNextCall) {
    MulticastDelegate<int> ev;
    Delegate<void(int)> late([](int v) { trace += "late" + std::to_string(v); });
    Delegate<void(int)> first([&](int v) {
        trace += "first" + std::to_string(v);
        ev -= late;
        ev += &FreeB;
    });
    ev += first;
    ev += late;
    trace.clear();
    ev(1);
    EXPECT_EQ(trace, "first1late1");
    trace.clear();
    ev.Remove(first);
    // The first call already took out late and added FreeB, so with first removed only FreeB is
    // left.
    ev(2);
    EXPECT_EQ(trace, "b2");
}

TEST(MulticastDelegate, SubscriptionsFromManyThreadsAreNotLost) {
    MulticastDelegate<> ev;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            // 8 threads times 200 additions make 1600; an addition overwritten by another thread
            // would lower the count.
            for (int i = 0; i < 200; ++i)
                ev += Delegate<void()>([] {});
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(ev.Count(), 1600u);
}
