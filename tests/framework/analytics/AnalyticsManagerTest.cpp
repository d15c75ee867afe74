/*
 * Checks how AnalyticsManager holds records back while there is no processor, or while a typed
 * event's back end is missing, and delivers them later. The manager gets a callback that returns
 * the test's current processor, so a test can begin with a null one and register a fake
 * afterwards. Waiting records are JSON lists under preference keys, in a database file inside the
 * fixture's folder; closing and reopening that file stands for a new process. The fake turns the
 * calls it gets into lines of text, so one comparison covers both content and order.
 */
#include "framework/analytics/AnalyticsManager.h"

#include "engine/prefs/Prefs.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "tests/framework/analytics/AnalyticsFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Modules::Analytics;
using Modules::General::CustomPrefstore;
using Modules::General::Abstraction::ConversionValue;
using Modules::General::Abstraction::FloatValue;
using Modules::General::Abstraction::IAnalyticsService;
using Modules::General::Abstraction::InitializationStatus;
using Orvo::Prefs;

namespace {

// Built from names alone, with no back end class behind them. The same strings come back from
// FullName in the expected calls and appear in the "type" field of the stored JSON.
const AnalyticsServiceType Firebase("Modules.Firebase.FirebaseAnalyticsServiceImplementor");
const AnalyticsServiceType Adjust("Modules.Adjust.AdjustAnalyticsServiceImplementor");

// A processor that writes down what reaches it; `available` lists the back ends it has.
struct FakeProcessor : Modules::General::Abstraction::IAnalyticsProcessor {
    // One line per call, in order of arrival. Conversion lines leave out the parameters, which are
    // kept in `conversions` instead.
    std::vector<std::string> calls;
    // Read by HasService alone. The send methods do not look at it, so a record offered for a
    // missing back end is still written down.
    std::set<AnalyticsServiceType> available;
    // Kept as values rather than text, because text would hide whether a number arrived as an
    // integer or a double.
    std::vector<ConversionParameters> conversions;
    InitializedEvent initialized;

    // An empty type adds nothing, which is how an untyped call is told from a typed one in
    // `calls`.
    static std::string Of(const AnalyticsServiceType& type) { return type ? type.FullName() + ":" : ""; }
    // Joins the pairs in iteration order: a=1 and b=2 become {a=1,b=2}, and no parameters give {}.
    static std::string Text(const EventParameters& parameters) {
        std::string text;
        for (const auto& [key, value] : parameters)
            text += (text.empty() ? "" : ",") + key + "=" + value;
        return "{" + text + "}";
    }

    // Handed out by reference, so the event has to be a member that lives as long as the fake.
    InitializedEvent& OnInitialized() override { return initialized; }
    void Initialize(const std::vector<std::shared_ptr<IAnalyticsService>>&) override {}
    std::shared_ptr<IAnalyticsService> GetService(const AnalyticsServiceType&) override { return nullptr; }
    // Looked up on each call, so a test can bring a back end up midway by inserting its type into
    // the set.
    bool HasService(const AnalyticsServiceType& type) override { return available.contains(type); }

    void SendEvent(const std::string& name, const EventParameters& parameters) override {
        calls.push_back("event " + name + Text(parameters));
    }
    void SendEvent(const AnalyticsServiceType& type, const std::string& name,
                   const EventParameters& parameters) override {
        calls.push_back("event " + Of(type) + name + Text(parameters));
    }
    void SendConversionEvent(const std::string& name, const ConversionParameters& parameters) override {
        calls.push_back("conversion " + name);
        conversions.push_back(parameters);
    }
    void SendConversionEvent(const AnalyticsServiceType& type, const std::string& name,
                             const ConversionParameters& parameters) override {
        calls.push_back("conversion " + Of(type) + name);
        conversions.push_back(parameters);
    }
    void SendImpressionEvent(const std::string& name, const std::string& json, const std::string& ad,
                             float revenue, const std::string& session) override {
        // std::to_string prints a float with six decimals, so 0.25f shows as 0.250000 in the
        // expected lines.
        calls.push_back("impression " + name + " " + json + " " + ad + " " + std::to_string(revenue) + " " +
                        session);
    }
    void SendImpressionEvent(const AnalyticsServiceType& type, const std::string& name,
                             const std::string& json, const std::string& ad, float revenue,
                             const std::string& session) override {
        // The space before the session is written even when the session is empty, so such a line
        // ends in a space.
        calls.push_back("impression " + Of(type) + name + " " + json + " " + ad + " " +
                        std::to_string(revenue) + " " + session);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        calls.push_back("property " + name + "=" + value);
    }
    void SetUserProperty(const AnalyticsServiceType& type, const std::string& name,
                         const std::string& value) override {
        calls.push_back("property " + Of(type) + name + "=" + value);
    }
};

using Calls = std::vector<std::string>;

// Adds a preference store on disk and a replaceable processor to the analytics fixture. A test
// that plays several runs must destroy its manager before Restart, which is why the earlier runs
// sit in blocks of their own.
struct AnalyticsManagerTest : Modules::Analytics::Testing::AnalyticsFixture {
    std::shared_ptr<FakeProcessor> processor; // null: not registered yet
    // Can use `folder` because the base class is built first. The path stays the same over a
    // Restart, so the next run finds the same database.
    std::filesystem::path store = folder.path() / "prefs.sqlite";

    // The base constructor has closed the preferences by now, so this opens them on the file. The
    // base destructor closes them again before `folder` is destroyed.
    AnalyticsManagerTest() { Prefs::Open(store); }

    // The lambda captures `this` and reads `processor` when it is called, not when the manager is
    // made. A manager made before Register therefore still finds the processor afterwards.
    std::unique_ptr<AnalyticsManager> Make() {
        return std::make_unique<AnalyticsManager>([this] { return processor; });
    }
    // A new run: what was written reaches the database, the process's memory is gone.
    void Restart() {
        Prefs::Save();
        Prefs::Close();
        Prefs::Open(store);
    }
    // Puts a new fake in place, with an empty call list, on which the Firebase type is up and the
    // Adjust type is missing. The manager is not told; it finds out when it next asks its
    // callback.
    void Register() {
        processor = std::make_shared<FakeProcessor>();
        processor->available = {Firebase};
    }
};

} // namespace

// Plays three runs: two events wait after the first, a third joins them in the second, and the
// last run registers a processor and sends a fourth. Delivery must be oldest first, with the new
// event at the end.
TEST_F(AnalyticsManagerTest, RecordsMadeBeforeTheProcessorAreStoredAndDeliveredFirstInALaterRun) {
    {
        auto manager = Make();
        manager->SendEvent("level_start", {{"level_number", "1"}, {"session_id", "7"}});
        manager->SendEvent("level_finish", {{"level_number", "1"}});
        // Pins the stored text, field order included, because a later run has to read it back. An
        // untyped record is stored with a null type.
        EXPECT_EQ(
            CustomPrefstore::GetString(AnalyticsManager::AnalyticsEventCache),
            R"([{"Complete":false,"type":null,"eventName":"level_start","parameters":{"level_number":"1",)"
            R"("session_id":"7"}},{"Complete":false,"type":null,"eventName":"level_finish",)"
            R"("parameters":{"level_number":"1"}}])");
    }
    Restart();
    {
        auto manager = Make();
        manager->SendEvent("session_start", {});
    }
    Restart();
    auto manager = Make();
    // Two from the first run and one from the second: the second manager added to the list it
    // found instead of replacing it.
    ASSERT_EQ(manager->CachedEvents().size(), 3u);
    Register();
    // Register moved nothing by itself. This send finds the processor, flushes the three waiting
    // events and then passes on its own.
    manager->SendEvent("playtime", {{"count", "5"}});
    EXPECT_EQ(processor->calls,
              (Calls{"event level_start{level_number=1,session_id=7}", "event level_finish{level_number=1}",
                     "event session_start{}", "event playtime{count=5}"}));
    // Everything went: the key is gone rather than holding an empty list, and that is already saved.
    EXPECT_TRUE(manager->CachedEvents().empty());
    EXPECT_FALSE(CustomPrefstore::HasKey(AnalyticsManager::AnalyticsEventCache));
    // Closes and reopens without the Save that Restart makes, since the point is that the manager
    // has saved the removal itself.
    Prefs::Close();
    Prefs::Open(store);
    EXPECT_FALSE(CustomPrefstore::HasKey(AnalyticsManager::AnalyticsEventCache));
}

// Fills three of the four caches, then sends one kind after another in a new run. A record must
// pull out waiting records of its own kind and leave the others where they are.
TEST_F(AnalyticsManagerTest, EachKindOfRecordHasItsOwnCacheFlushedOnlyByARecordOfItsKind) {
    {
        auto manager = Make();
        // 0.25 has an exact binary form, so the stored JSON can be compared as text without
        // rounding digits.
        manager->SendImpressionEvent("af_max_ilrd_revenue", R"({"network_name":"x"})", "unit", 0.25f, "s1");
        manager->SetUserProperty("country", "NL");
        manager->SendConversionEvent("ad_impression", {{"value", FloatValue(0.25f)}});
        for (const char* key :
             {AnalyticsManager::AnalyticsImpressionEventCache, AnalyticsManager::AnalyticsPropertyCache,
              AnalyticsManager::AnalyticsConversionEventCache})
            EXPECT_TRUE(CustomPrefstore::HasKey(key)) << key;
        EXPECT_FALSE(CustomPrefstore::HasKey(AnalyticsManager::AnalyticsEventCache));
        // The impression's JSON is stored as an escaped string, not as a nested object, so the
        // back end later gets the very text that was passed in.
        EXPECT_EQ(CustomPrefstore::GetString(AnalyticsManager::AnalyticsImpressionEventCache),
                  R"([{"Complete":false,"type":null,"eventName":"af_max_ilrd_revenue",)"
                  R"("impressionJsonData":"{\"network_name\":\"x\"}","adIdentifier":"unit","revenue":0.25,)"
                  R"("sessionId":"s1"}])");
    }
    Restart();
    auto manager = Make();
    Register();
    manager->SendEvent("level_start", {});
    // Three other kinds are waiting at this point, yet the event goes out alone.
    EXPECT_EQ(processor->calls, (Calls{"event level_start{}"}));
    manager->SetUserProperty("skin", "red");
    manager->SendImpressionEvent("af_max_ilrd_revenue", "{}", "unit2", 1.0f, "s2");
    // The property call delivers country before skin, and the impression call delivers unit before
    // unit2.
    EXPECT_EQ(processor->calls,
              (Calls{"event level_start{}", "property country=NL", "property skin=red",
                     R"(impression af_max_ilrd_revenue {"network_name":"x"} unit 0.250000 s1)",
                     "impression af_max_ilrd_revenue {} unit2 1.000000 s2"}));
    // No conversion event was sent in this run, so the one from the first run is still waiting.
    EXPECT_EQ(manager->CachedConversionEvents().size(), 1u);
}

// Sends the same parameters once through the cache and once directly, then compares what arrives.
// The JSON round trip must not change a value's kind, since back ends may treat integers and
// doubles differently.
TEST_F(AnalyticsManagerTest, ACachedConversionEventKeepsTheKindOfEveryValue) {
    // The values are picked to trip a careless round trip: 3 must stay an integer, 2.0 must not
    // turn into one, 0.1f has no exact binary form, and 1e300 fits neither a float nor a 64-bit
    // integer.
    const ConversionParameters parameters = {
        {"ad_platform", std::string("max")},
        {"value", FloatValue(0.1f)},
        {"whole", int64_t{3}},
        {"flag", true},
        {"round", FloatValue(2.0f)},
        {"big", 1e300},
    };
    {
        auto manager = Make();
        manager->SendConversionEvent("ad_impression", parameters);
    }
    Restart();
    auto manager = Make();
    Register();
    // The flush runs first, so conversions[0] is the cached record and conversions[1] the fresh
    // one.
    manager->SendConversionEvent("ad_impression", parameters);
    ASSERT_EQ(processor->conversions.size(), 2u);
    // The cached one reaches the back end exactly as the fresh one does.
    EXPECT_EQ(processor->conversions[0], processor->conversions[1]);
    // Variants compare equal only when they hold the same alternative, so this checks the kinds as
    // well as the values.
    EXPECT_EQ(processor->conversions[0], parameters);
    EXPECT_TRUE(
        std::holds_alternative<double>(processor->conversions[0][4].second)); // 2.0 is no whole number
    // Narrowed back to float, so the check does not depend on which double near 0.1 FloatValue
    // picks.
    EXPECT_FLOAT_EQ(static_cast<float>(std::get<double>(processor->conversions[0][1].second)), 0.1f);
}

// For a missing back end, a typed event waits in the cache, while a typed property, conversion or
// impression goes straight to the processor and is not kept.
TEST_F(AnalyticsManagerTest, TypedRecordsWaitForTheirBackEndOnlyWhereTheyAreEvents) {
    Register();
    auto manager = Make();
    manager->SendEvent(Adjust, "attribution", {{"a", "1"}});          // not available: cached
    manager->SetUserProperty(Adjust, "country", "NL");                // passed on, not cached
    manager->SendConversionEvent(Adjust, "purchase", {});             // passed on, not cached
    manager->SendImpressionEvent(Adjust, "imp", "{}", "u", 0.5f, ""); // passed on, not cached
    manager->SendEvent(Firebase, "level_start", {});                  // available: sent
    // The attribution event is sent first but shows up fourth: it was cached at once, and reached
    // the processor only in the flush ahead of level_start.
    EXPECT_EQ(processor->calls, (Calls{"property " + Adjust.FullName() + ":country=NL",
                                       "conversion " + Adjust.FullName() + ":purchase",
                                       "impression " + Adjust.FullName() + ":imp {} u 0.500000 ",
                                       // the flush ahead of it offers the waiting record again, which stays
                                       "event " + Adjust.FullName() + ":attribution{a=1}",
                                       "event " + Firebase.FullName() + ":level_start{}"}));
    // Being offered is not enough to leave the cache. The record stays because HasService still
    // says no for its type.
    ASSERT_EQ(manager->CachedEvents().size(), 1u);
    EXPECT_EQ(manager->CachedEvents()[0].type, Adjust);
    EXPECT_TRUE(manager->CachedUserProperties().empty());
    EXPECT_NE(CustomPrefstore::GetString(AnalyticsManager::AnalyticsEventCache)
                  .find(R"("type":"Modules.Adjust.AdjustAnalyticsServiceImplementor")"),
              std::string::npos);

    // The back end has come up: the next event of any kind delivers the waiting one first.
    processor->calls.clear();
    // From here HasService says yes for this type, so the next flush can let the waiting record
    // go.
    processor->available.insert(Adjust);
    manager->SendEvent("level_finish", {});
    EXPECT_EQ(processor->calls,
              (Calls{"event " + Adjust.FullName() + ":attribution{a=1}", "event level_finish{}"}));
    EXPECT_FALSE(CustomPrefstore::HasKey(AnalyticsManager::AnalyticsEventCache));
}

// Mixes typed and untyped events in one cache and flushes it with one back end missing. The record
// for that back end must survive, and the delivered ones must leave the stored list too.
TEST_F(AnalyticsManagerTest, AFlushKeepsTypedRecordsWhoseBackEndIsMissingAndRewritesTheCache) {
    {
        auto manager = Make();
        // No processor exists in this run, so all three events are cached whatever their type.
        manager->SendEvent(Adjust, "first", {});
        manager->SendEvent(Firebase, "second", {});
        manager->SendEvent("third", {});
    }
    Restart();
    auto manager = Make();
    Register();
    manager->SendEvent("fourth", {});
    // The missing back end's record is offered (the processor logs it) and kept for the next flush.
    EXPECT_EQ(processor->calls,
              (Calls{"event " + Adjust.FullName() + ":first{}", "event " + Firebase.FullName() + ":second{}",
                     "event third{}", "event fourth{}"}));
    ASSERT_EQ(manager->CachedEvents().size(), 1u);
    EXPECT_EQ(manager->CachedEvents()[0].eventName, "first");
    // The stored list has shrunk to the one record kept. If it still held the other two, the next
    // run would load and deliver them a second time.
    EXPECT_EQ(
        CustomPrefstore::GetString(AnalyticsManager::AnalyticsEventCache),
        R"([{"Complete":false,"type":"Modules.Adjust.AdjustAnalyticsServiceImplementor","eventName":"first",)"
        R"("parameters":{}}])");
}

// The overloads taking a pointer to a list send one typed record per entry, in list order. A null
// pointer and an empty list both mean no record at all, neither sent nor cached.
TEST_F(AnalyticsManagerTest, MultipleTypedOperationsGoToEachTypeInOrderAndAMissingListDoesNothing) {
    Register();
    processor->available = {Firebase, Adjust};
    auto manager = Make();
    const std::vector<AnalyticsServiceType> none;
    const std::vector<AnalyticsServiceType> both = {Adjust, Firebase};
    manager->SendEvent(nullptr, "a", {});
    manager->SendEvent(&none, "b", {});
    manager->SetUserProperty(nullptr, "c", "1");
    EXPECT_TRUE(processor->calls.empty());
    EXPECT_TRUE(manager->CachedEvents().empty());
    manager->SendEvent(&both, "d", {});
    manager->SetUserProperty(&both, "e", "2");
    EXPECT_EQ(processor->calls,
              (Calls{"event " + Adjust.FullName() + ":d{}", "event " + Firebase.FullName() + ":d{}",
                     "property " + Adjust.FullName() + ":e=2", "property " + Firebase.FullName() + ":e=2"}));
}

// Covers two ways to be unreadable: text cut off in the middle, and valid JSON that is an object
// where a list is expected. The third cache shows that a trailing comma alone is tolerated.
TEST_F(AnalyticsManagerTest, AnUnreadableCacheIsLoggedKeptAsideAndStartsEmpty) {
    // Written before the manager is made, so it meets this text as something an earlier run left
    // behind.
    CustomPrefstore::SetString(AnalyticsManager::AnalyticsEventCache, "[{\"Complete\":false,");
    CustomPrefstore::SetString(AnalyticsManager::AnalyticsPropertyCache, R"({"not": "a list"})");
    // The lenient reader still takes a trailing comma.
    CustomPrefstore::SetString(
        AnalyticsManager::AnalyticsConversionEventCache,
        R"([{"Complete":false,"type":null,"eventName":"x","parameters":{"v":1.5},},])");
    auto manager = Make();
    EXPECT_TRUE(manager->CachedEvents().empty());
    EXPECT_TRUE(manager->CachedUserProperties().empty());
    ASSERT_EQ(manager->CachedConversionEvents().size(), 1u);
    EXPECT_EQ(manager->CachedConversionEvents()[0].parameters[0].second, ConversionValue(1.5));
    EXPECT_TRUE(log.Contains("Stored analytics cache \"analytics_event_cache\" is unreadable"));
    EXPECT_TRUE(log.Contains("Stored analytics cache \"analytics_property_cache\" is unreadable"));
    // The old text moves unchanged to the same key with ".unreadable" added, and the original key
    // is removed, so the bad text is not read again on the next start.
    EXPECT_EQ(CustomPrefstore::GetString("analytics_event_cache.unreadable"), "[{\"Complete\":false,");
    EXPECT_EQ(CustomPrefstore::GetString("analytics_property_cache.unreadable"), R"({"not": "a list"})");
    EXPECT_FALSE(CustomPrefstore::HasKey(AnalyticsManager::AnalyticsEventCache));

    // Caching goes on over the fresh list.
    manager->SendEvent("after", {});
    EXPECT_EQ(manager->CachedEvents().size(), 1u);
}

// With no processor, all records wait. Validating for the Firebase type drops the two Adjust
// records, one event and one property, and keeps the untyped event because it is bound to no back
// end.
TEST_F(AnalyticsManagerTest, ValidateCacheForTypesDropsRecordsOfOtherBackEndsAndKeepsUntypedOnes) {
    auto manager = Make();
    manager->SendEvent(Adjust, "adjust_only", {});
    manager->SendEvent(Firebase, "firebase_only", {});
    manager->SendEvent("everyone", {});
    manager->SetUserProperty(Adjust, "p", "1");
    manager->ValidateCacheForTypes({Firebase});
    ASSERT_EQ(manager->CachedEvents().size(), 2u);
    EXPECT_EQ(manager->CachedEvents()[0].eventName, "firebase_only");
    EXPECT_EQ(manager->CachedEvents()[1].eventName, "everyone");
    EXPECT_TRUE(manager->CachedUserProperties().empty());
    // Dropping its single record emptied the property cache, and an empty cache is stored as no
    // key at all.
    EXPECT_FALSE(CustomPrefstore::HasKey(AnalyticsManager::AnalyticsPropertyCache));

    // Clears the list in memory and the stored key together; a key left behind would bring the
    // events back in the next run.
    manager->ClearEventsCache();
    EXPECT_TRUE(manager->CachedEvents().empty());
    EXPECT_FALSE(CustomPrefstore::HasKey(AnalyticsManager::AnalyticsEventCache));
}
