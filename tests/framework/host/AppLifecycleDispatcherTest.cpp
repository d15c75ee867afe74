/*
 * Drives the dispatcher with handlers that log their names into one shared vector, so a test can
 * compare a whole walk with an expected order. Forward and Backward in the fixture clear that
 * vector, run one walk and return a copy. A handler's onVisit hook runs in the middle of a walk,
 * which is how the tests add, remove or throw while the dispatcher is enumerating.
 */
#include "framework/host/AppLifecycleDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Modules::Vrex {
namespace {

using namespace AppLifecycleDispatcherExtensions;

struct NamedHandler : IAppLifecycleHandler {
    NamedHandler(std::string name, std::vector<std::string>& visits)
        : name(std::move(name)), visits(visits) {}
    void OnAppLaunch() override { Visit(); }
    void OnAppResume() override { Visit(); }
    void OnAppPause() override { Visit(); }
    void OnAppQuit() override { Visit(); }
    void Visit() {
        // The name is logged before the hook runs, so a visit that throws still shows in the list.
        visits.push_back(name);
        if (onVisit)
            onVisit();
    }
    std::string name;
    // Refers to the fixture's vector, so handlers made by one fixture append to a single list in
    // call order.
    std::vector<std::string>& visits;
    std::function<void()> onVisit;
};

struct AppLifecycleDispatcherTest : ::testing::Test {
    std::shared_ptr<NamedHandler> Make(const std::string& name) {
        return std::make_shared<NamedHandler>(name, visits);
    }
    std::vector<std::string> Forward() {
        visits.clear();
        dispatcher.EnumerateForward([](IAppLifecycleHandler& h) { h.OnAppLaunch(); });
        return visits;
    }
    std::vector<std::string> Backward() {
        visits.clear();
        dispatcher.EnumerateBackward([](IAppLifecycleHandler& h) { h.OnAppPause(); });
        return visits;
    }
    AppLifecycleDispatcher dispatcher;
    std::vector<std::string> visits;
};

TEST_F(AppLifecycleDispatcherTest, HigherLayersFirstThenLowerOrdersAndBackwardIsTheReverse) {
    Add(dispatcher, Make("0/5"), AppHostLayer::Application, 5);
    Add(dispatcher, Make("90/-1000"), AppHostLayer::PostInternal, -1000);
    // With no layer given, the handler sorts among the Application ones, where order -1 comes just
    // before order 5.
    Add(dispatcher, Make("0/-1"), -1);
    // Layers compare as numbers, so a cast 37 finds its place between the other two. It also shows
    // that the layer outranks the order: "37/0" goes before "0/-1" although -1 is the lower order.
    Add(dispatcher, Make("37/0"), static_cast<AppHostLayer>(37));
    EXPECT_EQ(Forward(), (std::vector<std::string>{"90/-1000", "37/0", "0/-1", "0/5"}));
    EXPECT_EQ(Backward(), (std::vector<std::string>{"0/5", "0/-1", "37/0", "90/-1000"}));
}

TEST_F(AppLifecycleDispatcherTest, OneDescriptorPerHandlerWhateverItsLayer) {
    auto handler = Make("a");
    auto first = Add(dispatcher, handler);
    // The handler itself is the key. This second Add, with another layer and order, changes
    // nothing: the count stays 1 and the lookup below still returns the first descriptor.
    Add(dispatcher, handler, AppHostLayer::Internal, 3);
    EXPECT_EQ(dispatcher.Count(), 1);
    AppLifecycleHandlerDescriptorPtr found;
    ASSERT_TRUE(dispatcher.TryGetDescriptor(handler.get(), found));
    EXPECT_EQ(found, first);
    dispatcher.Remove(handler.get());
    EXPECT_FALSE(dispatcher.Contains(handler.get()));
    // found still holds the old descriptor here, so the null check after it proves that a failed
    // lookup clears the output.
    EXPECT_FALSE(dispatcher.TryGetDescriptor(handler.get(), found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(AppLifecycleDispatcherTest, ChangesDuringAWalkWaitForItsEnd) {
    auto self = Make("self");
    auto adder = Make("adder");
    auto late = Make("late");
    auto selfDescriptor = Add(dispatcher, self, 1);
    Add(dispatcher, adder, 2);
    self->onVisit = [&] {
        // The removal is only queued while the walk runs, so Contains still answers true inside
        // the hook.
        dispatcher.Remove(self.get());
        EXPECT_TRUE(dispatcher.Contains(self.get()));
    };
    adder->onVisit = [&] { Add(dispatcher, late, 0); };
    // late has order 0 and would sort ahead of self at 1, yet it is not visited, because its
    // addition also waits. After the walk self is gone and late is in, which leaves late and
    // adder, a count of 2.
    EXPECT_EQ(Forward(), (std::vector<std::string>{"self", "adder"}));
    EXPECT_FALSE(dispatcher.Contains(self.get()));
    ASSERT_TRUE(dispatcher.Contains(late.get()));
    EXPECT_EQ(dispatcher.Count(), 2);

    // Removed then re-added in one walk: removals go first, so it stays.
    adder->onVisit = nullptr;
    late->onVisit = [&] {
        AppLifecycleHandlerDescriptorPtr descriptor;
        ASSERT_TRUE(dispatcher.TryGetDescriptor(late.get(), descriptor));
        // Both calls are queued in the same walk. Were the addition applied before the removal,
        // the handler would be gone afterwards.
        dispatcher.Remove(descriptor);
        dispatcher.Add(descriptor);
    };
    Forward();
    EXPECT_TRUE(dispatcher.Contains(late.get()));
    EXPECT_EQ(Forward(), (std::vector<std::string>{"late", "adder"}));
}

TEST_F(AppLifecycleDispatcherTest, SafeBackwardWalkCallsEveryoneAndKeepsTheFaultsInVisitingOrder) {
    // The character codes serve as orders, 97 to 99 for a to c, so the backward walk starts at c.
    for (const char* name : {"a", "b", "c"})
        Add(dispatcher, Make(name), static_cast<int>(name[0]));
    std::vector<std::exception_ptr> faults;
    std::vector<std::string> visited;
    dispatcher.EnumerateBackwardSafely(
        [&](IAppLifecycleHandler& h) {
            visited.push_back(static_cast<NamedHandler&>(h).name);
            throw std::runtime_error(visited.back());
        },
        faults);
    EXPECT_EQ(visited, (std::vector<std::string>{"c", "b", "a"}));
    ASSERT_EQ(faults.size(), 3u);
    // The fault at index i must carry the name visited at index i, so a list filled in any other
    // order fails here.
    for (std::size_t i = 0; i < faults.size(); ++i) {
        try {
            std::rethrow_exception(faults[i]);
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), visited[i]);
        }
    }
}

TEST_F(AppLifecycleDispatcherTest, AThrowingHandlerKeepsTheWalkOpenUntilTheNextOneEnds) {
    auto thrower = Make("thrower");
    auto other = Make("other");
    Add(dispatcher, thrower);
    thrower->onVisit = [&] {
        // This addition is queued before the throw, and the throw leaves the walk before its end,
        // where queued changes are applied. other therefore stays out until a later walk
        // completes.
        Add(dispatcher, other, 1);
        throw std::runtime_error("boom");
    };
    EXPECT_THROW(Forward(), std::runtime_error);
    EXPECT_FALSE(dispatcher.Contains(other.get()));
    // The hook has to go first, or the second walk would throw as well and never reach its end.
    thrower->onVisit = nullptr;
    Forward();
    EXPECT_TRUE(dispatcher.Contains(other.get()));
}

} // namespace
} // namespace Modules::Vrex
