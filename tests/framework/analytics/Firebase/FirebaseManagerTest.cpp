/*
 * Checks how the static FirebaseManager starts its registered modules and how the remote config
 * module fetches, converts and keeps values. Startup runs by consent, then groups in priority
 * order, then OnInitialize once the last group has finished; the fetch result arrives separately
 * and later. Tests control time through a settable clock, remote values through a JSON file, and
 * module completion through a task source. Several modules or services are built over the same
 * remote state, because activated values belong to that state and outlive the module that fetched
 * them.
 */
#include "framework/analytics/Firebase/FirebaseManager.h"

#include "engine/platform/ApplicationQuit.h"
#include "framework/analytics/Firebase/FirebaseRemoteConfigImplementation.h"
#include "framework/analytics/Firebase/NxFirebaseSettings.h"
#include "platform/desktop/sdk/AppDependencyCheckStandIn.h"
#include "platform/desktop/sdk/RemoteConfigStandIn.h"
#include "tests/framework/analytics/AnalyticsFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Modules::Firebase;
using Modules::Analytics::Testing::AnalyticsFixture;
using Modules::General::Task;
using Modules::General::TaskCompletionSource;

namespace {

// Two separate interfaces let two modules be registered side by side. The virtual base leaves
// PendingModule with a single IFirebaseModule, so its overrides serve both interfaces and
// conversion to the base is not ambiguous.
struct IFakeFeatureA : virtual IFirebaseModule {};
struct IFakeFeatureB : virtual IFirebaseModule {};

// A module whose start ends when the test says so.
struct PendingModule : IFakeFeatureA, IFakeFeatureB {
    // Lower than the dependency check's 100, so these modules fall into a later group. Equal
    // values put two modules in the same group.
    int priority = 0;
    bool started = false;
    TaskCompletionSource completion;
    int InitializationPriority() const override { return priority; }
    // Marks the start before handing out the task, so a test can tell "started" from "finished".
    // If the completion was set beforehand, the start ends at once.
    Task Initialize(const NxFirebaseSettings*) override {
        started = true;
        return completion.GetTask();
    }
};

// Replaces the whole file. The temporary stream is closed at the end of the statement, so the text
// is on disk when this returns and a fetch may follow directly.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::trunc) << text;
}

struct FirebaseManagerTest : AnalyticsFixture {
    Orvo::RemoteConfigStandIn remote;
    // The clock handler reads this member through the fixture, so adding to it moves time for the
    // remote service without waiting.
    int64_t now = 1'000'000;
    std::shared_ptr<FirebaseRemoteConfigImplementation> config;
    NxFirebaseSettings settings;
    bool quit = false;

    FirebaseManagerTest() {
        // Turns a quit request into a flag that the test can check.
        Orvo::ApplicationQuit::SetHandler([this] { quit = true; });
        remote.SetStateDirectory(folder.path());
        remote.SetRemoteValuesFile(folder.path() / "remote.json");
        remote.SetClock([this] { return now; });
        config = std::make_shared<FirebaseRemoteConfigImplementation>(remote);
        FirebaseManager::SetModule<IFirebaseRemoteConfig>(config);
        // Defaults differ from the remote values used below, so an answer shows where it came
        // from: 3 is the default of levels_step, while 5, 6, 8 and 9 come from files.
        settings.defaultValues = {{"levels_step", "3", ""}, {"title", "Tumblix", ""}};
    }
    // The dependency check is one shared object, so a status set by one test would carry over to
    // the next. Its worker is waited for before the status is put back, and the remote service is
    // idle before its members are destroyed.
    ~FirebaseManagerTest() override {
        Orvo::AppDependencyCheckStandIn::Default().WaitUntilIdle();
        Orvo::AppDependencyCheckStandIn::Default().SetStatus(Orvo::AppDependencyCheckStandIn::Available);
        remote.WaitUntilIdle();
    }

    // Starts a remote-config module on its own and waits for its fetch result.
    std::vector<bool> StartConfig(FirebaseRemoteConfigImplementation& module) {
        std::vector<bool> results;
        // Kept in a named delegate so that the same listener can be removed again below. It refers
        // to the local results, which are gone once this function returns.
        Orvo::Delegate<void(bool)> listener([&results](bool fetched) { results.push_back(fetched); });
        module.OnRemoteConfigFetch() += listener;
        EXPECT_TRUE(module.Initialize(&settings).IsCompleted()); // the group never waits for the fetch
        EXPECT_TRUE(StepUntil([&] { return !results.empty(); }));
        module.OnRemoteConfigFetch() -= listener;
        return results;
    }
};

} // namespace

TEST_F(FirebaseManagerTest, InitializeBeforeAnyConsentLogsTheErrorQuitsAndStartsNothing) {
    auto module = std::make_shared<PendingModule>();
    FirebaseManager::SetModule<IFakeFeatureA>(module);
    bool initialized = false;
    FirebaseManager::OnInitialize() += [&] { initialized = true; };

    FirebaseManager::Initialize(&settings);
    // A few frames give a wrongly started module the chance to show itself before the checks.
    Step(0.02, 3);

    EXPECT_TRUE(log.Contains("You should call SetUserConsent method before Initialize!"));
    EXPECT_TRUE(quit);
    EXPECT_TRUE(Orvo::ApplicationQuit::IsRequested());
    EXPECT_FALSE(module->started);
    EXPECT_FALSE(initialized);

    // A consent decision, even a refusal, lets the start go ahead.
    FirebaseManager::SetUserConsent(false);
    EXPECT_TRUE(log.Contains("[SetUserConsent] FirebaseManager isConsentAvailable: False"));
    FirebaseManager::Initialize(&settings);
    EXPECT_TRUE(StepUntil([&] { return module->started; }));
    module->completion.TrySetResult(); // a start still waiting would keep its group alive
    // The listener added before the refused call is still subscribed and hears the later,
    // successful start.
    EXPECT_TRUE(StepUntil([&] { return initialized; }));
}

TEST_F(FirebaseManagerTest, GroupsStartByPriorityAndOnInitializeWaitsForEveryModuleOfTheLastGroup) {
    auto first = std::make_shared<PendingModule>();
    auto second = std::make_shared<PendingModule>();
    FirebaseManager::SetModule<IFakeFeatureA>(first);
    FirebaseManager::SetModule<IFakeFeatureB>(second);
    int initialized = 0;
    FirebaseManager::OnInitialize() += [&] { ++initialized; };
    FirebaseManager::SetUserConsent(true);

    FirebaseManager::Initialize(&settings);
    // The dependency check (priority 100) runs alone; the others wait for its main-thread continuation.
    EXPECT_FALSE(first->started);
    EXPECT_FALSE(second->started);
    ASSERT_TRUE(StepUntil([&] { return first->started; }));
    EXPECT_TRUE(second->started); // one group: started together

    // Only one of the two modules has finished, so the frames that follow must not raise
    // OnInitialize.
    first->completion.TrySetResult();
    Step(0.02, 3);
    EXPECT_EQ(initialized, 0);
    second->completion.TrySetResult();
    EXPECT_TRUE(StepUntil([&] { return initialized == 1; }));
    // Further frames prove that the event is raised once and not again on later updates.
    Step(0.02, 3);
    EXPECT_EQ(initialized, 1);
}

TEST_F(FirebaseManagerTest, AFailedDependencyCheckIsLoggedAndTheOtherModulesStillStart) {
    Orvo::AppDependencyCheckStandIn::Default().SetStatus("UnavailableMissing");
    auto module = std::make_shared<PendingModule>();
    // Completed in advance, so the module cannot hold up the start and only the failed check could
    // prevent OnInitialize.
    module->completion.TrySetResult();
    FirebaseManager::SetModule<IFakeFeatureA>(module);
    bool initialized = false;
    FirebaseManager::OnInitialize() += [&] { initialized = true; };
    FirebaseManager::SetUserConsent(true);

    FirebaseManager::Initialize(&settings);
    ASSERT_TRUE(StepUntil([&] { return initialized; }));
    EXPECT_TRUE(module->started);
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
}

TEST_F(FirebaseManagerTest, TheManagerReRaisesEachFetchResultAndReadsThroughTheRemoteConfigModule) {
    WriteFile(folder.path() / "remote.json", R"({"levels_step": 5, "title": "Remote"})");
    std::vector<bool> fetched;
    FirebaseManager::OnRemoteConfigFetched() += [&](bool result) { fetched.push_back(result); };
    FirebaseManager::SetUserConsent(true);
    // The answer is 0 and not the default 3, because the defaults in the settings reach the module
    // only through Initialize.
    EXPECT_EQ(FirebaseManager::GetRemoteSettingsInt("levels_step"), 0); // nothing before the start

    FirebaseManager::Initialize(&settings);
    ASSERT_TRUE(StepUntil([&] { return !fetched.empty(); }));
    EXPECT_EQ(fetched, std::vector<bool>{true});
    EXPECT_TRUE(FirebaseManager::IsRemoteConfigFetched());
    // The remote 5 wins over the default 3, and a bare JSON number reads the same way as quoted
    // digits.
    EXPECT_EQ(FirebaseManager::GetRemoteSettingsInt("levels_step"), 5);
    EXPECT_EQ(FirebaseManager::GetRemoteSettingsString("title"), "Remote");
    EXPECT_EQ(FirebaseManager::GetVendorId(), "229");
}

TEST_F(FirebaseManagerTest, TypedReadsConvertTheValueTextAndAnswerZeroForAnUnknownKey) {
    WriteFile(folder.path() / "remote.json",
              R"({"f": "2.5", "i": "3", "i_frac": "3.9", "i_wide": "4294967299", "i_text": "many",
                  "b_true": true, "b_one": "1", "b_false": "false", "s": "text", "obj": {"a": 1}})");
    // The conversions are read from activated values, so the fetch has to finish first.
    StartConfig(*config);
    struct Case {
        const char* key;
        float asFloat;
        int asInt;
        bool asBool;
        const char* asString;
    };
    // Each value is kept as text and converted on reading. "2.5" and "3.9" lose their fraction as
    // integers, and 4294967299 minus 2^32 leaves 3. Among these texts only "true" and "1" count as
    // true: "3" is false although it is not zero. The text "true" is no number, so it reads as 0.
    // An object comes back as compact JSON without its spaces.
    const Case cases[] = {
        {"f", 2.5f, 2, false, "2.5"},
        {"i", 3.0f, 3, false, "3"},
        {"i_frac", 3.9f, 3, false, "3.9"},
        {"i_wide", 4294967299.0f, 3, false, "4294967299"}, // cut to 32 bits
        {"i_text", 0.0f, 0, false, "many"},
        {"b_true", 0.0f, 0, true, "true"},
        {"b_one", 1.0f, 1, true, "1"},
        {"b_false", 0.0f, 0, false, "false"},
        {"s", 0.0f, 0, false, "text"},
        {"obj", 0.0f, 0, false, R"({"a":1})"},
        {"title", 0.0f, 0, false, "Tumblix"}, // a default only
        {"absent", 0.0f, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FLOAT_EQ(config->GetRemoteSettingsFloat(c.key), c.asFloat);
        EXPECT_EQ(config->GetRemoteSettingsInt(c.key), c.asInt);
        EXPECT_EQ(config->GetRemoteSettingsBool(c.key), c.asBool);
        EXPECT_EQ(config->GetRemoteSettingsString(c.key), c.asString);
    }
}

TEST_F(FirebaseManagerTest, AFailedFetchReportsFalseAndKeepsTheValuesActivatedBefore) {
    // No file: nothing remote, the defaults answer, and the fetch itself went well.
    EXPECT_EQ(StartConfig(*config), std::vector<bool>{true});
    EXPECT_EQ(config->GetRemoteSettingsInt("levels_step"), 3);

    WriteFile(folder.path() / "remote.json", R"({"levels_step": "8"})");
    // Moves time on so that the next start fetches again and does not reuse the earlier result.
    now += 4000;
    EXPECT_EQ(StartConfig(*config), std::vector<bool>{true});
    EXPECT_EQ(config->GetRemoteSettingsInt("levels_step"), 8);

    remote.SetFetchFails(true);
    WriteFile(folder.path() / "remote.json", R"({"levels_step": "9"})");
    now += 4000;
    // A new module has fetched nothing itself, so IsDataFetched tells about this failed attempt.
    // The value 8 was activated earlier in the shared remote service, and the 9 in the file must
    // not show through.
    FirebaseRemoteConfigImplementation again(remote);
    EXPECT_EQ(StartConfig(again), std::vector<bool>{false});
    EXPECT_FALSE(again.IsDataFetched());
    EXPECT_EQ(again.GetRemoteSettingsInt("levels_step"), 8);

    // A file that is no JSON object fails the fetch the same way.
    remote.SetFetchFails(false);
    // The text is cut off inside an array, so it neither parses nor is an object.
    WriteFile(folder.path() / "remote.json", "[1, 2");
    now += 4000;
    FirebaseRemoteConfigImplementation broken(remote);
    EXPECT_EQ(StartConfig(broken), std::vector<bool>{false});
    EXPECT_EQ(broken.GetRemoteSettingsInt("levels_step"), 8);
}

TEST_F(FirebaseManagerTest,
       WithinTheCacheExpirationAStartReusesTheFetchedValuesAndActivationLastsAcrossRuns) {
    settings.cacheExpiration = 3600;
    WriteFile(folder.path() / "remote.json", R"({"levels_step": "5"})");
    EXPECT_EQ(StartConfig(*config), std::vector<bool>{true});
    EXPECT_EQ(config->CacheExpiration(), 3600);

    // The next run: a new service over the same kept state answers the activated value before any fetch.
    WriteFile(folder.path() / "remote.json", R"({"levels_step": "6"})");
    // Lets the first service finish with the state folder before a second one opens it.
    remote.WaitUntilIdle();
    {
        Orvo::RemoteConfigStandIn nextRun;
        nextRun.SetStateDirectory(folder.path());
        nextRun.SetRemoteValuesFile(folder.path() / "remote.json");
        // One unit short of the expiration of 3600: the fetch was at 1000000 and this clock reads
        // 1003599, so the cached 5 is used although the file already says 6.
        nextRun.SetClock([this] { return now + 3599; });
        FirebaseRemoteConfigImplementation module(nextRun);
        // Read before Initialize, so the 5 can only come from the state kept in the folder.
        EXPECT_EQ(module.GetRemoteSettingsInt("levels_step"), 5);
        EXPECT_EQ(StartConfig(module), std::vector<bool>{true}); // from the cache, still a success
        EXPECT_EQ(module.GetRemoteSettingsInt("levels_step"), 5);
        nextRun.WaitUntilIdle();
    }

    // At exactly 3600 the cache has expired, since 3600 is no longer less than the limit, and the
    // 6 is fetched.
    now += 3600;
    FirebaseRemoteConfigImplementation later(remote);
    EXPECT_EQ(StartConfig(later), std::vector<bool>{true});
    EXPECT_EQ(later.GetRemoteSettingsInt("levels_step"), 6);
}

TEST_F(FirebaseManagerTest, AnUnreadableKeptStateIsSetAsideAndTheDefaultsAnswer) {
    // The name must match the file the service keeps its state in, or the broken text would go
    // unread.
    WriteFile(folder.path() / "remote_config_state.json", "{not json");
    Orvo::RemoteConfigStandIn service;
    service.SetStateDirectory(folder.path());
    service.SetDefaults({{"levels_step", "3"}});
    EXPECT_EQ(service.GetValue("levels_step"), "3");
    EXPECT_TRUE(log.Contains("remote_config_state.json is unreadable"));
    // The broken file is kept under a new name, so its content is still there to look at and does
    // not block the next state.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "remote_config_state.json.unreadable"));
}

// A fetch whose answer comes back after the engine and its scheduler are gone (a short run ending) is
// dropped on the stand-in's worker instead of aborting the process.
TEST(FirebaseRemoteConfigShutdown, AnAnswerAfterTheSchedulerIsGoneIsDropped) {
    TestSupport::TempDir folder("remote_config_shutdown");
    // A plain TEST without the fixture, because the case needs a process with no scheduler. The
    // check guards against one left over from an earlier test.
    ASSERT_EQ(Modules::General::Scheduler::InstanceIfExist(), nullptr);
    Orvo::RemoteConfigStandIn remote;
    remote.SetStateDirectory(folder.path());
    FirebaseRemoteConfigImplementation config(remote);
    NxFirebaseSettings settings;
    EXPECT_TRUE(config.Initialize(&settings).IsCompleted());
    // The answer arrives on the worker during this wait. Afterwards there must still be no
    // scheduler, so handling the answer did not create one.
    remote.WaitUntilIdle();
    EXPECT_EQ(Modules::General::Scheduler::InstanceIfExist(), nullptr);
}
