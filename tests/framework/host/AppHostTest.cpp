/*
 * Follows an application host from building through plug-in start, launch, pause and resume to
 * quit. Plug-ins and lifecycle handlers write each call into one shared journal, so a test checks
 * order by comparing it with a list. The builder is filled first, Build makes the host, and
 * RunAsync attaches it as the process-wide instance and starts the plug-ins layer by layer.
 * Further tests cover refused second hosts, the plug-in hub and the configuration queue.
 */
#include "framework/host/AppHost.h"

#include "engine/scene/SceneObject.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/host/Storage/StorageService.h"
#include "platform/desktop/android/VrexFoundationDesktop.h"
#include "tests/framework/platform/PlatformFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Modules::Vrex {
namespace {

using Journal = std::vector<std::string>;

// The journal is held by reference and belongs to the test fixture, so several plug-ins and
// handlers write into one sequence.
struct RecordingPlugin : IAppHostPlugin {
    RecordingPlugin(std::string name, int layer, Journal& journal)
        : name(std::move(name)), layer(layer), journal(journal) {}
    int Layer() const override { return layer; }
    // Setup entries precede the start, so tests that check the start order clear the journal after
    // building the host.
    void Setup(IAppHostBuilder&) override { journal.push_back("setup " + name); }
    Task ConfigureAsync(IAppHost&) override {
        journal.push_back("configure " + name);
        return Task::CompletedTask();
    }
    // The entry is written before the outcome is chosen, so the journal shows the call even if it
    // fails. A failure flag wins over a pending one; a pending run ends only when the test
    // completes the source.
    Task RunAsync(IAppHost&) override {
        journal.push_back("run " + name);
        if (failRun)
            return Task::FromException(std::make_exception_ptr(std::runtime_error(name + " failed")));
        return pendingRun ? pending.GetTask() : Task::CompletedTask();
    }
    std::string name;
    int layer;
    Journal& journal;
    bool failRun = false;
    bool pendingRun = false;
    General::TaskCompletionSource pending;
};
// Distinct concrete types: the hub keeps one plug-in per type.
template <int N>
struct PluginN : RecordingPlugin {
    using RecordingPlugin::RecordingPlugin;
};
// Derives from another plug-in type to show that the hub compares concrete types, not bases.
struct SubPlugin : PluginN<0> {
    using PluginN<0>::PluginN;
};

struct RecordingHandler : IAppLifecycleHandler {
    RecordingHandler(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}
    void OnAppLaunch() override { journal.push_back(name + " launch"); }
    void OnAppResume() override { journal.push_back(name + " resume"); }
    void OnAppPause() override { journal.push_back(name + " pause"); }
    // The entry comes before the throw, so a handler that fails still leaves a trace of having
    // been told.
    void OnAppQuit() override {
        journal.push_back(name + " quit");
        if (throwOnQuit)
            throw std::runtime_error(name);
    }
    std::string name;
    Journal& journal;
    bool throwOnQuit = false;
};

struct AppHostTest : General::Testing::PlatformFixture {
    TestSupport::TempDir root{"apphost"};
    Orvo::VrexFoundationDesktop foundation{java, root.path()};
    CommonAppHostBuilder builder;
    Journal journal;

    // The active host is process-wide; leaving it set would make the next test's host be refused.
    ~AppHostTest() override { AppHost::SetInstance(nullptr); }

    std::shared_ptr<CommonAppHost> BuildHost() {
        return std::dynamic_pointer_cast<CommonAppHost>(builder.Build());
    }
    // Records the host's own events beside those of the handlers, which makes their relative order
    // visible.
    void ListenToHost(CommonAppHost& host) {
        host.AppLaunch.Add([this] { journal.push_back("host launch"); });
        host.AppResume.Add([this] { journal.push_back("host resume"); });
        host.AppPause.Add([this] { journal.push_back("host pause"); });
        host.AppQuit.Add([this] { journal.push_back("host quit"); });
    }
};

TEST_F(AppHostTest, PluginsStartLayerByLayerThenTheHostLaunches) {
    builder.AddPlugin(std::make_shared<PluginN<0>>("app", 0, journal));
    builder.AddPlugin(std::make_shared<PluginN<1>>("internal", 100, journal));
    builder.AddPlugin(std::make_shared<PluginN<2>>("post-a", 90, journal));
    builder.AddPlugin(std::make_shared<PluginN<3>>("post-b", 90, journal));
    builder.AddAppLifecycleHandler(std::make_shared<RecordingHandler>("handler", journal));
    auto host = BuildHost();
    ListenToHost(*host);
    journal.clear();

    auto running = host->RunAsync();
    // Every plug-in task here is already complete, so the whole start happens inside RunAsync and
    // no frame is needed.
    ASSERT_TRUE(running.IsCompleted());
    EXPECT_FALSE(running.IsFaulted());
    // Higher layers go first: 100, 90, then 0, although the layer 0 plug-in was added first.
    // Within layer 90 both plug-ins are configured before either runs. Handlers hear launch and
    // resume before the host's own events.
    EXPECT_EQ(journal, (Journal{"configure internal", "run internal", "configure post-a", "configure post-b",
                                "run post-a", "run post-b", "configure app", "run app", "handler launch",
                                "host launch", "handler resume", "host resume"}));
    EXPECT_EQ(foundation.RunCount(), 1);
    EXPECT_EQ(AppHost::Instance(), host.get());
    ASSERT_TRUE(host->Behaviour());
    EXPECT_EQ(host->Behaviour()->sceneObject().name(), "VrexAppHost");
    EXPECT_TRUE(host->IsLaunched());
    EXPECT_FALSE(host->IsPaused());
}

TEST_F(AppHostTest, ALaterPluginWaitsForTheOneBeforeAndAFaultStopsTheStart) {
    auto slow = std::make_shared<PluginN<1>>("slow", 100, journal);
    slow->pendingRun = true;
    auto failing = std::make_shared<PluginN<2>>("failing", 90, journal);
    failing->failRun = true;
    builder.AddPlugin(slow);
    builder.AddPlugin(failing);
    builder.AddPlugin(std::make_shared<PluginN<3>>("never", 0, journal));
    auto host = BuildHost();
    journal.clear();

    auto running = host->RunAsync();
    // While the run of layer 100 is pending, layer 90 is not even configured.
    EXPECT_EQ(journal, (Journal{"configure slow", "run slow"}));
    EXPECT_FALSE(running.IsCompleted());
    // Completing the source carries on the start synchronously, so the failure of the next layer
    // is visible on the following line.
    slow->pending.TrySetResult();
    ASSERT_TRUE(running.IsFaulted());
    EXPECT_EQ(journal, (Journal{"configure slow", "run slow", "configure failing", "run failing"}));
    EXPECT_FALSE(host->IsLaunched());
    // A failed start does not detach the host: it stays the active instance and keeps its
    // behaviour, but does not count as launched.
    EXPECT_EQ(AppHost::Instance(), host.get());
    EXPECT_TRUE(host->Behaviour());
}

TEST_F(AppHostTest, TheHubKeepsOnePluginPerConcreteTypeAndDropsEmptyLayers) {
    AppHostPluginsHub hub;
    auto first = std::make_shared<PluginN<0>>("a", 10, journal);
    hub.AddPlugin(first);
    try {
        hub.AddPlugin(std::make_shared<PluginN<0>>("b", 10, journal));
        FAIL() << "a second plug-in of one type was accepted";
    } catch (const InvalidOperationException& error) {
        // The message is checked in pieces because the type name in the middle is spelled
        // differently by different toolchains.
        EXPECT_NE(std::string(error.what()).find("Failed to add plugin of type '"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("PluginN"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("' because it already exists."), std::string::npos);
    }
    // Accepted beside its base class, since the concrete type differs.
    hub.AddPlugin(std::make_shared<SubPlugin>("sub", 10, journal));
    EXPECT_EQ(hub.GetChunk(10)->Count(), 2);
    // Asking for the base type must return the exact match, not the derived plug-in in the same
    // layer.
    EXPECT_EQ(hub.GetPlugin<PluginN<0>>(), first);
    EXPECT_EQ(hub.GetPlugin<PluginN<5>>(), nullptr);
    EXPECT_FALSE(hub.RemovePlugin<PluginN<5>>());
    EXPECT_TRUE(hub.RemovePlugin<PluginN<0>>());
    // The base plug-in went a line earlier without taking this one along. With the last plug-in
    // gone, the layer itself disappears.
    EXPECT_TRUE(hub.RemovePlugin<SubPlugin>());
    EXPECT_FALSE(hub.ContainsChunk(10));
    EXPECT_TRUE(hub.Chunks().empty());
}

TEST_F(AppHostTest, PauseResumeAndTheDestroyedObjectWalkHandlersBackward) {
    builder.AddAppLifecycleHandler(std::make_shared<RecordingHandler>("first", journal));
    auto host = BuildHost();
    // Handlers can still be added once the host is built, here with order 1, which places it after
    // the one given to the builder.
    AppLifecycleDispatcherExtensions::Add(host->AppLifecycleDispatcher(),
                                          std::make_shared<RecordingHandler>("second", journal), 1);
    ListenToHost(*host);
    host->RunAsync();
    journal.clear();

    engine.DispatchApplicationPause(true);
    // A repeated pause must leave no further entries.
    engine.DispatchApplicationPause(true);
    // Pausing unwinds the order of resuming: the host event first, then the handlers from last to
    // first. Resuming below runs the other way round.
    EXPECT_EQ(journal, (Journal{"host pause", "second pause", "first pause"}));
    journal.clear();
    engine.DispatchApplicationPause(false);
    EXPECT_EQ(journal, (Journal{"first resume", "second resume", "host resume"}));
    journal.clear();

    Orvo::DestroyImmediate(host->Behaviour()->sceneObject());
    // Destroying the object of a running host pauses it before quitting, and both walks go
    // backward.
    EXPECT_EQ(journal, (Journal{"host pause", "second pause", "first pause", "host quit", "second quit",
                                "first quit"}));
    EXPECT_FALSE(host->IsLaunched());
    EXPECT_EQ(AppHost::Instance(), nullptr);
}

TEST_F(AppHostTest, QuitTellsEveryHandlerThenThrowsTheirFaultsTogether) {
    auto a = std::make_shared<RecordingHandler>("a", journal);
    auto b = std::make_shared<RecordingHandler>("b", journal);
    a->throwOnQuit = b->throwOnQuit = true;
    auto host = BuildHost();
    AppLifecycleDispatcherExtensions::Add(host->AppLifecycleDispatcher(), a, 1);
    AppLifecycleDispatcherExtensions::Add(host->AppLifecycleDispatcher(), b, 2);
    // A fault in the host's own event must not keep the handlers from being told.
    host->AppQuit.Add([] { throw std::runtime_error("host"); });
    host->RunAsync();
    try {
        host->ProcessAppQuit();
        FAIL() << "quit swallowed the faults";
    } catch (const AggregateException& error) {
        ASSERT_EQ(error.InnerExceptions().size(), 3u);
        Journal order;
        // Each stored exception is rethrown to get at its message, in the order in which the
        // faults were collected.
        for (const auto& inner : error.InnerExceptions()) {
            try {
                std::rethrow_exception(inner);
            } catch (const std::runtime_error& fault) {
                order.emplace_back(fault.what());
            }
        }
        // Backward order again: the host event, then b with order 2, then a with order 1.
        EXPECT_EQ(order, (Journal{"host", "b", "a"}));
    }
    // The host is detached even though quitting threw.
    EXPECT_EQ(AppHost::Instance(), nullptr);
    host->ProcessAppQuit(); // a second quit does nothing
}

TEST_F(AppHostTest, ContainerSwapsAndSecondHostsAreRefused) {
    auto host = BuildHost();
    // After Build the container is fixed, and the builder refuses another one.
    EXPECT_THROW(builder.SetServiceContainer(std::make_shared<General::ServiceLocator::ServiceContainer>()),
                 InvalidOperationException);
    host->RunAsync();

    CommonAppHostBuilder other;
    auto second = std::dynamic_pointer_cast<CommonAppHost>(other.Build());
    // Holds the foundation's run count; finding it unchanged later shows that the refused host did
    // not start the foundation again.
    const auto objectsBefore = foundation.RunCount();
    try {
        second->RunAsync();
        FAIL() << "a second host attached";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Another application host is already active.");
    }
    // The refusal must come before the second host gets a behaviour of its own.
    EXPECT_FALSE(second->Behaviour());
    EXPECT_EQ(foundation.RunCount(), objectsBefore);

    AppHost::DetachAppHost(second.get()); // not attached: a warning, nothing changes
    EXPECT_EQ(AppHost::Instance(), host.get());
}

TEST_F(AppHostTest, ConfigurationQueueStopsAtTheFirstFaultAndKeepsTheRest) {
    ConfigurationQueue<Journal> queue;
    queue.Add([](Journal& j) { j.push_back("one"); });
    // This step returns a Task while its neighbours return nothing; the queue takes both kinds. It
    // throws directly, and Process must turn that into a faulted task instead of letting the
    // exception out.
    queue.Add([](Journal&) -> Task { throw std::runtime_error("two"); });
    queue.Add([](Journal& j) { j.push_back("three"); });
    Journal config;
    auto processed = queue.Process(config);
    EXPECT_TRUE(processed.IsFaulted());
    EXPECT_EQ(config, (Journal{"one"}));
    // Of three steps the first ran and the failing one was removed too, so only the third is left.
    EXPECT_EQ(queue.Count(), 1);
    // The second pass goes on with what remained, neither repeating "one" nor meeting the fault
    // again.
    EXPECT_FALSE(queue.Process(config).IsFaulted());
    EXPECT_EQ(config, (Journal{"one", "three"}));
}

} // namespace
} // namespace Modules::Vrex
