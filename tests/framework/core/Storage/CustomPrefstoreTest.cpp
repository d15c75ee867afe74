/*
 * Pins down how typed values are written to the preference store and read back. The main test is a
 * table: each case writes through `CustomPrefstore`, checks the raw value in `Prefs`, then reads
 * it again through `CustomPrefstore`. The others cover missing keys, unreadable text, local dates,
 * lenient JSON and a write that must survive the death of its process. Values already saved by
 * users depend on these exact encodings, so a changed expectation here means old data reads
 * differently.
 */
#include "framework/core/Storage/CustomPrefstore.h"

#include "engine/base/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace Modules::General;
using Orvo::DateTime;
using Orvo::DateTimeKind;
using Orvo::Prefs;
namespace fs = std::filesystem;

namespace {

struct Record {
    int a = 0;
    std::string b;
    ORVO_JSON_FIELDS(Record, a, b)
};

class CustomPrefstoreTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Close(); }
    void TearDown() override { Prefs::Close(); }
};

} // namespace

// What each kind of value turns into in the store, and that it reads back.
TEST_F(CustomPrefstoreTest, EncodingsAreTheStoredFormat) {
    // Each step is a separate function, so a value that is stored wrongly but still reads back is
    // caught by the middle one.
    struct Case {
        const char* name;
        std::function<void()> write;
        std::function<void()> expectStored;
        std::function<void()> expectRead;
    };
    const std::string k = "k";
    // A date is stored as one 64-bit number in decimal, ticks plus a flag for the kind. These two
    // differ in kind alone: the unspecified one is stored as its bare ticks, 637135310450000000,
    // and the UTC one adds 2 to the power 62, 4611686018427387904, which gives
    // 5248821328877387904.
    const DateTime utc(2020, 1, 2, 3, 4, 5, DateTimeKind::Utc);
    const DateTime unspecified(2020, 1, 2, 3, 4, 5);
    // The lambdas hold the locals above by reference, so the cases must run within this test.
    // Doubles are stored as text with 17 significant digits, enough to read back the same value:
    // 0.1 becomes 0.10000000000000001.
    std::vector<Case> cases = {
        {"true", [&] { CustomPrefstore::SetBool(k, true); }, [&] { EXPECT_EQ(Prefs::GetInt(k, -1), 1); },
         [&] { EXPECT_TRUE(CustomPrefstore::GetBool(k)); }},
        {"false", [&] { CustomPrefstore::SetBool(k, false); }, [&] { EXPECT_EQ(Prefs::GetInt(k, -1), 0); },
         [&] { EXPECT_FALSE(CustomPrefstore::GetBool(k, true)); }},
        {"int", [&] { CustomPrefstore::SetInt(k, -7); }, [&] { EXPECT_EQ(Prefs::GetInt(k), -7); },
         [&] { EXPECT_EQ(CustomPrefstore::GetInt(k), -7); }},
        {"float", [&] { CustomPrefstore::SetFloat(k, 0.1f); }, [&] { EXPECT_EQ(Prefs::GetFloat(k), 0.1f); },
         [&] { EXPECT_EQ(CustomPrefstore::GetFloat(k), 0.1f); }},
        {"double", [&] { CustomPrefstore::SetDouble(k, 0.1); },
         [&] { EXPECT_EQ(Prefs::GetString(k), "0.10000000000000001"); },
         [&] { EXPECT_EQ(CustomPrefstore::GetDouble(k), 0.1); }},
        {"large double", [&] { CustomPrefstore::SetDouble(k, -1.5e300); },
         [&] { EXPECT_EQ(Prefs::GetString(k), "-1.5000000000000001E+300"); },
         [&] { EXPECT_EQ(CustomPrefstore::GetDouble(k), -1.5e300); }},
        {"string", [&] { CustomPrefstore::SetString(k, "h\xC3\xA9llo"); },
         [&] { EXPECT_EQ(Prefs::GetString(k), "h\xC3\xA9llo"); },
         [&] { EXPECT_EQ(CustomPrefstore::GetString(k), "h\xC3\xA9llo"); }},
        {"utc date", [&] { CustomPrefstore::SetDateTime(k, utc); },
         [&] { EXPECT_EQ(Prefs::GetString(k), "5248821328877387904"); },
         [&] {
             DateTime read = CustomPrefstore::GetDateTime(k);
             EXPECT_EQ(read, utc);
             EXPECT_EQ(read.Kind(), DateTimeKind::Utc);
         }},
        {"unspecified date", [&] { CustomPrefstore::SetDateTime(k, unspecified); },
         [&] { EXPECT_EQ(Prefs::GetString(k), "637135310450000000"); },
         [&] { EXPECT_EQ(CustomPrefstore::GetDateTime(k).Kind(), DateTimeKind::Unspecified); }},
        {"record",
         [&] {
             CustomPrefstore::SetObjectValue(k, Record{3, "x"});
         },
         [&] { EXPECT_EQ(Prefs::GetString(k), R"({"a":3,"b":"x"})"); },
         [&] { EXPECT_EQ(CustomPrefstore::GetObjectValue(k, Record{}).b, "x"); }},
        {"no record", [&] { CustomPrefstore::SetObjectValue(k, nullptr); },
         [&] { EXPECT_EQ(Prefs::GetString(k, "?"), ""); },
         [&] {
             // After a null was stored, the caller's default comes back, so `a` is 9 and not the 0
             // of an empty `Record`.
             EXPECT_EQ(CustomPrefstore::GetObjectValue(k, Record{9, "d"}).a, 9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All the cases share one key; without the wipe, a write that did nothing could pass on
        // the value of the case before.
        Prefs::DeleteAll();
        c.write();
        c.expectStored();
        c.expectRead();
    }
}

TEST_F(CustomPrefstoreTest, MissingKeysReadAsTheDefaults) {
    EXPECT_FALSE(CustomPrefstore::GetBool("none"));
    EXPECT_TRUE(CustomPrefstore::GetBool("none", true));
    EXPECT_EQ(CustomPrefstore::GetInt("none"), 0);
    EXPECT_EQ(CustomPrefstore::GetInt("none", 5), 5);
    EXPECT_EQ(CustomPrefstore::GetFloat("none"), 0.0f);
    EXPECT_EQ(CustomPrefstore::GetDouble("none"), 0.0);
    EXPECT_EQ(CustomPrefstore::GetDouble("none", 2.5), 2.5);
    EXPECT_EQ(CustomPrefstore::GetString("none"), "");
    EXPECT_EQ(CustomPrefstore::GetDateTime("none"), DateTime::MinValue());
    EXPECT_EQ(CustomPrefstore::GetObjectValue("none", Record{4, "d"}).a, 4);
}

TEST_F(CustomPrefstoreTest, OnlyTheIntegerOneReadsTrue) {
    Prefs::SetInt("b", 2);
    // The default passed is true, so false shows that a stored 2 is read as a value and does not
    // fall back.
    EXPECT_FALSE(CustomPrefstore::GetBool("b", true));
}

TEST_F(CustomPrefstoreTest, ALocalDateIsStoredAsUtcWithTheLocalFlagAndComesBackLocal) {
    const char* previous = std::getenv("TZ");
    // Copied before `setenv`, which may invalidate the pointer from `getenv`; afterwards
    // `previous` serves only as a null test.
    std::string saved = previous ? previous : "";
    // The rule means one hour ahead of UTC, with summer time from the last Sunday of March to the
    // last Sunday of October. Noon on 1 July is therefore 10:00 UTC, so a missing conversion in
    // either direction would shift the result by two hours.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    DateTime local(2021, 7, 1, 12, 0, 0, DateTimeKind::Local);
    CustomPrefstore::SetDateTime("d", local);
    std::string stored = Prefs::GetString("d");
    DateTime read = CustomPrefstore::GetDateTime("d");
    // The zone is put back before the first assertion, because a failing `ASSERT_` leaves the test
    // at once and later tests would run in the changed zone.
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    ASSERT_FALSE(stored.empty());
    // The local flag is the top bit of the signed 64-bit number, so the stored text begins with a
    // minus sign.
    EXPECT_EQ(stored[0], '-');
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    EXPECT_EQ(read.Ticks(), local.Ticks());
}

TEST_F(CustomPrefstoreTest, UnreadableTextReadsAsTheDefaultAndStaysStored) {
    Orvo::LogCapture log;
    Prefs::SetString("x", "not a number");
    EXPECT_EQ(CustomPrefstore::GetDouble("x", 3.0), 3.0);
    EXPECT_EQ(CustomPrefstore::GetDouble("x"), 0.0);

    DateTime fallback(2000, 1, 1);
    EXPECT_EQ(CustomPrefstore::GetDateTime("x", fallback), fallback);
    // The failed date read logs a message that quotes the key.
    EXPECT_TRUE(log.Contains("\"x\""));

    Prefs::SetString("r", "{broken");
    EXPECT_EQ(CustomPrefstore::GetObjectValue("r", Record{8, ""}).a, 8);
    // The failed reads must neither erase nor overwrite the text, so it can still be recovered.
    EXPECT_EQ(Prefs::GetString("x"), "not a number");
    EXPECT_EQ(Prefs::GetString("r"), "{broken");
}

TEST_F(CustomPrefstoreTest, RecordsFallBackToTheLenientReader) {
    // The comment and the trailing comma are not valid JSON, so a strict parser fails on this
    // text.
    Prefs::SetString("r", "{\"a\": 2, // two\n \"b\": \"y\",}");
    Record read = CustomPrefstore::GetObjectValue("r", Record{});
    EXPECT_EQ(read.a, 2);
    EXPECT_EQ(read.b, "y");
}

// An immediate setter puts its value on disk before it returns, so a crash right after keeps it (the rest
// reaches the disk with the store's own flush, a moment later).
TEST_F(CustomPrefstoreTest, AnImmediateSetterSurvivesACrashRightAfterIt) {
    TestSupport::TempDir dir{"custom_prefstore"};
    fs::path path = dir.path() / "prefs.sqlite";
    // The child opens the store and is killed without closing it. The `true` argument asks for the
    // immediate write, and what the parent finds below must have reached the disk through it.
    ASSERT_TRUE(TestSupport::RunChildAndKill([&] {
        Prefs::Open(path);
        CustomPrefstore::SetInt("kept", 1, true);
    }));

    // The parent opens the file only after the child is gone, so the value can come from nowhere
    // but the disk.
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(CustomPrefstore::GetInt("kept"), 1);
    Prefs::Close();
}
