/*
 * Drives a ServicesInitializer through scripted providers and checks the order, thread and content
 * of what it reports. Providers and the Group subclass append to one Journal, so a test compares a
 * single list of lines instead of separate flags. A provider reports through its event, the group
 * adds it to or takes it from its list, and the combined status follows from a later Step once the
 * providers it waits for have reported. Tests therefore call Initialize, look at the journal, call
 * Step and look again. Worker starts need repeated steps with real waiting in between, which
 * StepUntil does.
 */
#include "framework/core/Initialization/ServicesInitializer.h"

#include "engine/base/LogCapture.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/ServiceLocator/Services.h"
#include "tests/engine/scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Modules::General;
using Abstraction::IInitializable;
using Abstraction::InitializationStatus;

namespace ProviderFixture {

// A shared journal of what providers and the group did, in order; providers may write from workers.
struct Journal {
    // Guards lines. Code that touches lines without Add or Lines has to take this lock itself, as
    // the test that clears the journal between two groups does.
    std::mutex lock;
    std::vector<std::string> lines;
    void Add(std::string line) {
        std::lock_guard guard(lock);
        lines.push_back(std::move(line));
    }
    // Returns a copy taken under the lock, so a caller can search or compare it while workers go
    // on appending.
    std::vector<std::string> Lines() {
        std::lock_guard guard(lock);
        return lines;
    }
};

// A service whose behaviour a test scripts by replacing the std::function members before it hands
// the provider to a group. The journal is held by reference and must outlive the provider.
struct Provider : IInitializable {
    Journal& journal;
    std::string name;
    bool async = false;
    // What Initialize does; by default it reports Success at once.
    std::function<void(Provider&)> onInitialize = [](Provider& p) {
        // Reporting from inside Initialize means the group hears the status before the call
        // returns, which is why "+name" directly follows "name.Initialize" in the journal.
        p.Report(InitializationStatus::Success);
    };
    // This hook and onConsent may stay empty. Each runs after its journal line is written, so the
    // line is there even when the hook throws.
    std::function<void()> onPreInitialize;
    std::function<void()> onConsent;
    // Set by whichever thread runs Initialize. It is written before the journal line, so a test
    // that has read that line through the journal's lock also sees this value.
    std::thread::id initializeThread;
    InitializedEvent initialized;

    Provider(Journal& journal, std::string name, bool async = false)
        : journal(journal), name(std::move(name)), async(async) {}

    // Raises the event with this provider as the sender. It may be called repeatedly and after
    // Initialize has returned; the tests use that for late and changed reports.
    void Report(InitializationStatus status) { initialized(this, status); }

    InitializedEvent& OnServiceInitialized() override { return initialized; }
    bool IsAsyncInitializationEnabled() const override { return async; }
    void PreInitialize() override {
        journal.Add(name + ".PreInitialize");
        if (onPreInitialize)
            onPreInitialize();
    }
    void SetUserConsent(bool isConsentAvailable) override {
        journal.Add(name + ".SetUserConsent(" + (isConsentAvailable ? "true" : "false") + ")");
        if (onConsent)
            onConsent();
    }
    void Initialize() override {
        initializeThread = std::this_thread::get_id();
        journal.Add(name + ".Initialize");
        onInitialize(*this);
    }
};

// Turns the group's callbacks, its event and its list changes into journal lines. One finished
// group with providers gives "Before X", "OnInitialized X", "After X" in that order.
struct Group : ServicesInitializer {
    Journal& journal;
    std::vector<std::thread::id> callbackThreads;
    explicit Group(Journal& journal) : journal(journal) {
        // The lambda needs this->journal: a plain journal would name the constructor's parameter,
        // which is not captured.
        OnInitialized() += [this](InitializationStatus s) {
            this->journal.Add(std::string("OnInitialized ") + ToString(s));
        };
    }
    void BeforeInitializationCallback(InitializationStatus s) override {
        callbackThreads.push_back(std::this_thread::get_id());
        journal.Add(std::string("Before ") + ToString(s));
    }
    void AfterInitializationCallback(InitializationStatus s) override {
        callbackThreads.push_back(std::this_thread::get_id());
        journal.Add(std::string("After ") + ToString(s));
    }
    void AvailableServices_OnCollectionChanged(const ProviderList&, const ProviderList::Args& args) override {
        // The cast holds because the tests put nothing but Provider objects into a group. A change
        // that adds and removes at once would list the added names first.
        for (const auto& item : args.NewItems)
            journal.Add("+" + static_cast<Provider&>(*item).name);
        for (const auto& item : args.OldItems)
            journal.Add("-" + static_cast<Provider&>(*item).name);
    }
    std::vector<std::string> Available() {
        // The list is read under the group's own lock and the names are copied out, so the caller
        // compares them without holding it.
        std::lock_guard lock(serviceInitializationLock);
        std::vector<std::string> names;
        for (const auto& item : availableServices.Items())
            names.push_back(static_cast<Provider&>(*item).name);
        return names;
    }
};

} // namespace ProviderFixture

using namespace ProviderFixture;

namespace {

using Lines = std::vector<std::string>;

struct InitializerTest : Orvo::Testing::SceneFixture {
    Journal log;
    // Declared after log, so it is destroyed first and never outlives the journal it writes to.
    Group group{log};

    std::shared_ptr<Provider> Make(std::string name, bool async = false) {
        return std::make_shared<Provider>(log, std::move(name), async);
    }
    // Frames until the journal holds the line (worker threads run on their own time).
    bool StepUntil(const std::string& line) {
        // Gives up after 500 rounds of at least 2 ms each, so a line that never comes costs a
        // second or more. The journal is checked before each step, so a line already present costs
        // no frame.
        for (int i = 0; i < 500; ++i) {
            auto lines = log.Lines();
            if (std::find(lines.begin(), lines.end(), line) != lines.end())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        return false;
    }
    // The journal without the consent lines, which the consent test looks at on its own.
    Lines Started() {
        Lines kept;
        // Lines such as "good.SetUserConsent(true)" are dropped, while "good.Initialize" and
        // "+good" are kept in their order.
        for (auto& line : log.Lines())
            if (line.find(".SetUserConsent") == std::string::npos)
                kept.push_back(line);
        return kept;
    }
};

} // namespace

TEST_F(InitializerTest, AnEmptyGroupReportsNoneAtOnceWithoutTheAfterStep) {
    // With no provider to wait for, the report comes inside the call itself. The later Step shows
    // that no "After None" trails behind.
    group.Initialize({});
    EXPECT_EQ(log.Lines(), (Lines{"Before None", "OnInitialized None"}));
    Step();
    EXPECT_EQ(log.Lines(), (Lines{"Before None", "OnInitialized None"}));
}

TEST_F(InitializerTest, TheCombinedStatusArrivesOnTheMainThreadAtTheNextTickAfterEveryReport) {
    BuildInfo::SetDebugBuild(true);
    Orvo::LogCapture capture;
    auto good = Make("good");
    auto bad = Make("bad");
    bad->onInitialize = [](Provider& p) { p.Report(InitializationStatus::Failed); };
    group.Initialize({good, bad});
    // good has reported Success and is listed at once. bad has reported Failed and gets no "+bad"
    // line. Both reports are in, yet the group stays silent until the next step.
    EXPECT_EQ(Started(), (Lines{"good.Initialize", "+good", "bad.Initialize"}));

    Step();
    EXPECT_EQ(Started(), (Lines{"good.Initialize", "+good", "bad.Initialize", "Before Failed",
                                "OnInitialized Failed", "After Failed"}));
    EXPECT_EQ(group.Available(), (Lines{"good"}));
    // The log names the provider's type with dots, not its instance name. Both providers share
    // that type, so the status is what tells this entry from the one for good.
    EXPECT_TRUE(capture.Contains("Service ProviderFixture.Provider initialized with status Failed"));
    // Two entries, one from the Before callback and one from the After callback.
    ASSERT_EQ(group.callbackThreads.size(), 2u);
    for (auto id : group.callbackThreads)
        EXPECT_EQ(id, std::this_thread::get_id());

    // Once failed, always failed: a later group of successes still reports Failed.
    {
        std::lock_guard lock(log.lock);
        log.lines.clear();
    }
    // The new provider succeeds and is listed, but the same group object still combines to Failed.
    // A test that needs a clean status must therefore use a new Group.
    group.Initialize({Make("later")});
    Step();
    EXPECT_EQ(Started(),
              (Lines{"later.Initialize", "+later", "Before Failed", "OnInitialized Failed", "After Failed"}));
}

TEST_F(InitializerTest, ALaterReportUpdatesTheListButNeverReportsTheGroupAgain) {
    auto first = Make("first");
    auto second = Make("second");
    // Both report Success during this call, so the group's own report is already due when first
    // reports again below.
    group.Initialize({first, second});
    first->Report(InitializationStatus::Warning); // again: still listed once
    Step(0.02, 3);
    EXPECT_EQ(group.Available(), (Lines{"first", "second"}));
    // Skipped and Failed both take a provider off the list, whereas the Warning above left it
    // there.
    first->Report(InitializationStatus::Skipped);
    second->Report(InitializationStatus::Failed);
    Step(0.02, 3);
    EXPECT_TRUE(group.Available().empty());
    Lines lines = Started();
    // Had the late Failed reopened the group, a second OnInitialized line would show up in one of
    // these two counts.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "OnInitialized Success"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "OnInitialized Failed"), 0);
}

TEST_F(InitializerTest, AProviderThatThrowsOnTheCallingThreadCountsAsFailedAndTheOthersStillStart) {
    // Consent is given here, as no privacy manager is registered in this process.
    ASSERT_EQ(Services::PrivacyManager(), nullptr);
    struct Case {
        const char* name;
        bool throwsOnConsent;
    };
    for (Case c : {Case{"Initialize throws", false}, Case{"SetUserConsent throws", true}}) {
        SCOPED_TRACE(c.name);
        // Each case has its own journal and group, because a group that has failed once keeps
        // reporting Failed.
        Journal journal;
        Group local(journal);
        auto throwing = std::make_shared<Provider>(journal, "throwing");
        if (c.throwsOnConsent)
            throwing->onConsent = [] { throw std::runtime_error("no consent store"); };
        else
            throwing->onInitialize = [](Provider&) { throw std::runtime_error("sdk missing"); };
        auto fine = std::make_shared<Provider>(journal, "fine");
        // The exception must not leave this call, or fine would never start and the test would end
        // here.
        local.Initialize({throwing, fine});
        Step();
        EXPECT_EQ(local.Available(), (Lines{"fine"}));
        // The throwing provider never calls Report. The group still completes, so the exception
        // itself was counted as its failed report.
        EXPECT_EQ(journal.Lines().back(), "After Failed");
    }
}

TEST_F(InitializerTest, AWorkerStartIsWaitedForBeforeTheNextProviderStarts) {
    // Atomic because the test thread sets it while the worker polls it. As long as it is false,
    // the worker's start stays unfinished.
    std::atomic<bool> release{false};
    auto worker = Make("worker", true);
    worker->onInitialize = [&](Provider& p) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        p.Report(InitializationStatus::Success);
    };
    auto next = Make("next");
    group.Initialize({worker, next});
    // Initialize returned at the wait: the worker runs, the next provider has not started.
    EXPECT_EQ(Started()[0], "worker.PreInitialize");
    Step(0.02, 3);
    Lines lines = Started();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "next.Initialize"), lines.end());

    release = true;
    ASSERT_TRUE(StepUntil("OnInitialized Success"));
    // The async provider ran on another thread. The one after it went back to the main thread,
    // although it was the worker's report that let it start.
    EXPECT_NE(worker->initializeThread, std::this_thread::get_id());
    EXPECT_EQ(next->initializeThread, std::this_thread::get_id());
    // The names come in the order in which the providers were started.
    EXPECT_EQ(group.Available(), (Lines{"worker", "next"}));
}

TEST_F(InitializerTest, FailedWorkerStartsAreReportedAsFailedAndLoggedWithTheirTask) {
    BuildInfo::SetDebugBuild(true);
    Orvo::LogCapture capture;
    auto preFails = Make("pre", true);
    // This failure happens in PreInitialize, before onInitialize of the same provider is reached.
    preFails->onPreInitialize = [] { throw std::runtime_error("no activity"); };
    auto workerFails = Make("work", true);
    workerFails->onInitialize = [](Provider&) { throw std::runtime_error("sdk crashed"); };
    group.Initialize({preFails, workerFails});
    ASSERT_TRUE(StepUntil("OnInitialized Failed"));
    // Two spaces follow "Task", so nothing is printed in the task's place for this failure. The
    // text "activitywith" is matched exactly as it is logged, without a space.
    EXPECT_TRUE(capture.Contains("Task  Exception Message no activitywith StackTrace "));
    bool workerLogged = false;
    // Looks for an entry that does name its task. rfind(text, 0) == 0 tests for a prefix: "Task 7
    // Exception Message sdk crashedwith StackTrace ..." matches, while an entry starting with
    // "Task" and two spaces is ruled out by the last condition.
    for (const auto& entry : capture.Entries())
        if (entry.message.rfind("Task ", 0) == 0 &&
            entry.message.find(" Exception Message sdk crashedwith StackTrace ") != std::string::npos &&
            entry.message.rfind("Task  ", 0) != 0)
            workerLogged = true;
    EXPECT_TRUE(workerLogged);
    EXPECT_TRUE(group.Available().empty());
}

TEST_F(InitializerTest, AProviderStillStartingIsNotStartedAgain) {
    auto slow = Make("slow");
    // Returns without reporting, so the provider remains in the starting state across both
    // Initialize calls.
    slow->onInitialize = [](Provider&) {}; // reports later
    group.Initialize({slow});
    group.Initialize({slow});
    Lines lines = Started();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "slow.Initialize"), 1);
    // One report is enough to complete the group, although the provider was passed in twice.
    slow->Report(InitializationStatus::Success);
    Step();
    EXPECT_EQ(log.Lines().back(), "After Success");
}

// Consent is given before each start only while no privacy manager is registered. The facade keeps a privacy
// manager once it has seen one, for the rest of the process, so the registered case runs in a child process
// and leaves the other tests (in any order) without one.
TEST_F(InitializerTest, ConsentIsGivenBeforeEachStartOnlyWhileNoPrivacyManagerIsRegistered) {
    ASSERT_EQ(Services::PrivacyManager(), nullptr);
    auto provider = Make("p");
    auto consentThrows = Make("consent");
    consentThrows->onConsent = [] { throw std::runtime_error("no consent api"); };
    group.Initialize({provider, consentThrows});
    // This reads Lines rather than Started because the consent lines matter here.
    // "consent.Initialize" is absent: the exception from SetUserConsent skips the start, and the
    // line before it was written ahead of the throw.
    EXPECT_EQ(log.Lines(),
              (Lines{"p.SetUserConsent(true)", "p.Initialize", "+p", "consent.SetUserConsent(true)"}));
    Step();
    EXPECT_EQ(log.Lines().back(), "After Failed"); // the throwing consent counts as a failed start

    // In this style the child runs the test binary again and goes through this test from its
    // beginning, so the part above is executed in the child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto registered = [&] {
        struct Privacy : Abstraction::IPrivacyManager {};
        Services::CreateServiceSingleton<Abstraction::IPrivacyManager, Privacy>();
        Journal other;
        Group second(other);
        second.Initialize({std::make_shared<Provider>(other, "q")});
        // Exit code 0 means the first line was "q.Initialize", so no consent call came before it;
        // code 2 means anything else. std::_Exit ends the child without running destructors or
        // exit handlers.
        std::_Exit(!other.Lines().empty() && other.Lines()[0] == "q.Initialize" ? 0 : 2);
    };
    EXPECT_EXIT(registered(), ::testing::ExitedWithCode(0), "");
    // The registration took place in the child, so this process still has no privacy manager.
    EXPECT_EQ(Services::PrivacyManager(), nullptr);
}

TEST_F(InitializerTest, AGroupDestroyedBeforeItsReportLeavesNoCallBehind) {
    struct OtherBase {
        virtual ~OtherBase() = default;
        int padding = 0;
    };
    // The initialiser is not the first base, so its address differs from the whole object's.
    struct Manager : OtherBase, ServicesInitializer {};
    auto manager = std::make_unique<Manager>();
    // quick reports Success during the call, so the group's report is waiting for the next tick
    // when the group is destroyed below.
    manager->Initialize({Make("quick")});
    manager.reset();
    Step();
    // A cast to a reference throws std::bad_cast when the instance is of another type, so the test
    // fails instead of going on with a null pointer.
    auto& scheduler = dynamic_cast<Scheduler&>(Scheduler::Instance());
    EXPECT_TRUE(scheduler.ActiveTasks().empty());
}
