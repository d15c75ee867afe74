/*
 * Exercises a service that keeps values in an in-memory tree backed by the Prefs store. Get looks
 * in the tree first, then in the store, and falls back to the caller's default; Set changes both
 * unless told to leave the store alone; TryGet asks the tree only. The last tests check how a
 * service joins the process-wide instance, whether the queue or an early Instance() call makes it.
 * Prefs and that instance outlive a test, so the fixture clears both around each one.
 */
#include "framework/core/DataState/DataStateService.h"

#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/Initialization/InitializationQueue.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"
#include "framework/core/ServiceLocator/Services.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Modules::General;
using Orvo::DateTime;
using Orvo::Prefs;

namespace {

struct Manifest {
    int version = 0;
    std::string name;
    ORVO_JSON_FIELDS(Manifest, version, name)
};

class DataStateServiceTest : public ::testing::Test {
protected:
    // The store and the instance must be empty before the service exists, or a value left by an
    // earlier test would win over the defaults passed to Get. The service is built directly, so no
    // instance is registered yet.
    void SetUp() override {
        Prefs::Close();
        Prefs::DeleteAll();
        DataStateService::ResetInstance();
        service = std::make_shared<DataStateService>();
    }
    void TearDown() override {
        DataStateService::ResetInstance();
        Prefs::DeleteAll();
    }
    std::shared_ptr<DataStateService> service;
};

} // namespace

TEST_F(DataStateServiceTest, TheFirstGetLoadsTheDefaultIntoTheTreeWithoutWritingTheStore) {
    std::vector<std::pair<int, int>> heard;
    service->AddListener("n", [&](const DataValue& o, const DataValue& v) {
        heard.emplace_back(std::any_cast<int>(o), std::any_cast<int>(v));
    });
    EXPECT_EQ(service->Get("n", 7), 7);
    EXPECT_FALSE(Prefs::HasKey("n"));
    // Loading a default counts as a change: listeners hear the int default 0 as the old value and
    // 7 as the new one.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{0, 7}}));
    // The tree already holds 7, so the new default 9 is ignored and nobody is notified again.
    EXPECT_EQ(service->Get("n", 9), 7);
    EXPECT_EQ(heard.size(), 1u);

    // Later changes of the stored key are not seen.
    Prefs::SetInt("n", 3);
    EXPECT_EQ(service->Get("n", 9), 7);
}

// Each kind of value in the store, as stored and read back by a fresh service.
TEST_F(DataStateServiceTest, StoredEncodings) {
    // The kind is set explicitly because the round trip must return it along with the ticks; a
    // format holding ticks alone would fail the Kind() check below.
    const DateTime date = DateTime::SpecifyKind(DateTime(638000000000000000), Orvo::DateTimeKind::Utc);
    service->Set("count", 12);
    service->Set("ratio", 0.25f);
    service->Set("title", "hello");
    service->Set("flag", true);
    service->Set("when", date);
    service->Set("manifest", Manifest{3, "m"});

    EXPECT_EQ(Prefs::GetInt("count"), 12);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("ratio"), 0.25f);
    EXPECT_EQ(Prefs::GetString("title"), "hello");
    EXPECT_EQ(Prefs::GetInt("flag"), 1);
    EXPECT_EQ(Prefs::GetString("when"), std::to_string(date.ToBinary()));
    EXPECT_EQ(Prefs::GetString("manifest"), R"({"version":3,"name":"m"})");

    // This service has not seen the Set calls, so its answers must come from Prefs. Every default
    // passed below differs from the stored value and cannot pass for it.
    DataStateService fresh;
    EXPECT_EQ(fresh.Get("count", 0), 12);
    EXPECT_FLOAT_EQ(fresh.Get("ratio", 0.0f), 0.25f);
    EXPECT_EQ(fresh.Get("title", ""), "hello");
    EXPECT_TRUE(fresh.Get("flag", false));
    DateTime back = fresh.Get("when", DateTime());
    EXPECT_EQ(back.Ticks(), date.Ticks());
    EXPECT_EQ(back.Kind(), date.Kind());
    Manifest manifest = fresh.Get("manifest", Manifest{});
    EXPECT_EQ(manifest.version, 3);
    EXPECT_EQ(manifest.name, "m");
}

// A stored 2 reads as false although it is nonzero and the default is true: a present key is
// compared with 1, and the default counts only when the key is absent.
TEST_F(DataStateServiceTest, ABooleanIsTrueOnlyForTheStoredOne) {
    Prefs::SetInt("flag", 2);
    EXPECT_FALSE(service->Get("flag", true));
    EXPECT_TRUE(service->Get("absent", true));
}

// Text that cannot be parsed makes Get throw instead of falling back to the default. The TryGet
// calls then prove that the failed load left no half-made entry in the tree.
TEST_F(DataStateServiceTest, UnreadableStoredTextFailsTheGetAndLeavesTheTreeAlone) {
    Prefs::SetString("when", "yesterday");
    Prefs::SetString("manifest", "{broken");
    EXPECT_THROW(service->Get("when", DateTime()), std::invalid_argument);
    EXPECT_ANY_THROW(service->Get("manifest", Manifest{}));
    DateTime date;
    EXPECT_FALSE(service->TryGet("when", date));
    Manifest manifest;
    EXPECT_FALSE(service->TryGet("manifest", manifest));
}

// The type already in the tree decides what is accepted, so the check has to come before the store
// is written; otherwise Prefs would hold "five" while the tree still held 5. A null text pointer
// is refused with its own exception type.
TEST_F(DataStateServiceTest, ATypeMismatchChangesNeitherTheTreeNorTheStore) {
    service->Set("n", 5);
    int heard = 0;
    // Added after the first Set, so the count stays 0 unless one of the refused calls notifies.
    service->AddListener("n", [&](const DataValue&, const DataValue&) { ++heard; });
    EXPECT_THROW(service->Set("n", std::string("five")), InvalidCastException);
    EXPECT_THROW(service->Get("n", 1.0f), InvalidCastException);
    EXPECT_THROW(service->Set("n", static_cast<const char*>(nullptr)), ArgumentException);
    EXPECT_EQ(Prefs::GetInt("n"), 5);
    EXPECT_FALSE(Prefs::GetString("n", "none") == "five");
    EXPECT_EQ(service->Get("n", 0), 5);
    EXPECT_EQ(heard, 0);
}

// The callback reads Prefs itself. Getting 4 and not the initial -1 shows that it ran and that the
// write came first, so listeners may rely on the stored value.
TEST_F(DataStateServiceTest, ListenersRunAfterTheStoredWrite) {
    int storedWhenHeard = -1;
    service->AddListener("n",
                         [&](const DataValue&, const DataValue&) { storedWhenHeard = Prefs::GetInt("n"); });
    service->Set("n", 4);
    EXPECT_EQ(storedWhenHeard, 4);
    // With false as the last argument only the tree changes: it holds 6 while the store keeps 4.
    service->Set("n", 6, false);
    EXPECT_EQ(Prefs::GetInt("n"), 4);
    EXPECT_EQ(service->Get("n", 0), 6);
}

// Store keys are flat, so "a" and "a.b" are separate entries and only "a" is deleted there. In the
// tree "a.b" hangs below "a" and goes with it, which is why the key is still stored while TryGet
// fails. Removal notifies no listener, and removing an unknown key is harmless.
TEST_F(DataStateServiceTest, RemoveDeletesTheKeyAndThePathButNotDeeperKeys) {
    service->Set("a", 5);
    service->Set("a.b", 6);
    int heard = 0;
    service->AddListener("a", [&](const DataValue&, const DataValue&) { ++heard; });
    service->Remove("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("a.b"));
    int value = 0;
    EXPECT_FALSE(service->TryGet("a.b", value));
    EXPECT_EQ(heard, 0);
    service->Remove("never.set");
}

TEST_F(DataStateServiceTest, TheQueuesServiceIsTheInstance) {
    ServiceLocator::ServiceContainer container(nullptr);
    InitializationQueue queue(container);
    bool completed = false;
    // Apply finishes before it returns here, so the flag can be checked at once.
    queue.SetOnComplete([&] { completed = true; }).AddService<DataStateService>().Apply();
    ASSERT_TRUE(completed);
    auto registered = ServiceLocator::GetService<IDataStateService>(container);
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(DataStateService::Instance(), registered);
}

// Instance() also registers what it makes in the shared container. The fixture's service is a
// different object, and initializing it must not replace the registered one; it takes over that
// one's tree instead.
TEST_F(DataStateServiceTest, AServiceStartedAfterInstanceSharesItsTree) {
    std::shared_ptr<IDataStateService> first = DataStateService::Instance();
    EXPECT_EQ(Services::GetService<IDataStateService>(), first);
    EXPECT_EQ(DataStateService::Instance(), first);

    bool completed = false;
    service->InitializeService(
        Services::Container(), [&] { completed = true; }, nullptr);
    EXPECT_TRUE(completed);
    EXPECT_EQ(DataStateService::Instance(), first);
    // Kept out of the store, so the value can reach the first service only through the common
    // tree.
    service->Set("shared", 1, false);
    int value = 0;
    EXPECT_TRUE(first->TryGet("shared", value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(&service->State(), &first->State());
}

// Code that runs before the queue makes the instance; the queue's own service must still start and register.
// In a child process: both register in the process-wide container.
TEST_F(DataStateServiceTest, AnInstanceMadeBeforeTheQueueLetsTheQueueStartAndShareItsTree) {
    // In this style the child runs the test program anew instead of going on from a fork, so it
    // starts without the registrations of earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code names the step that failed: 2 when the queue did not complete or reported an
    // error, 3 when the registered service is missing or lacks the early value, 4 when the
    // instance was replaced. Only 0 passes.
    const auto check = [&] {
        InitQueueServiceRegistry::RegisterFrameworkServices();
        std::shared_ptr<IDataStateService> early = DataStateService::Instance();
        // Not stored, so finding 5 later proves a shared tree and not a reload from Prefs.
        early->Set("early", 5, false);
        InitializationQueue queue(Services::Container());
        bool completed = false, failed = false;
        queue.SetOnComplete([&] { completed = true; })
            .SetOnError([&](const Reflection::Object&, Abstraction::InitializationStatus) { failed = true; })
            .AddService<DataStateService>()
            .Apply();
        if (!completed || failed)
            std::_Exit(2);
        auto registered = Services::GetService<IDataStateService>();
        int value = 0;
        if (!registered || !registered->TryGet("early", value) || value != 5)
            std::_Exit(3);
        // _Exit skips destructors and exit handlers, so nothing in the teardown of the process can
        // change the code.
        std::_Exit(DataStateService::Instance() == early ? 0 : 4);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}
