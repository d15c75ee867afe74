/*
 * Exercises the settings store against a real SQLite file in a temporary folder: typed reads and
 * writes, buffered changes, recovery from a damaged file and the choice of data folder. Prefs is
 * one store for the whole process, so tests close and reopen it to prove that a value came from
 * the disk and not from memory. Durability is checked by killing a child process and reading its
 * file in the parent. Some tests write the file themselves, through SQLite or as raw bytes, to get
 * contents that Prefs would not produce.
 */
#include "engine/prefs/Prefs.h"

#include "engine/base/LogCapture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

using namespace Orvo;
namespace fs = std::filesystem;

namespace {

// Settings reach the disk within a second of a change; the rest is slack for a busy machine.
constexpr std::chrono::milliseconds FlushBound{2500};

class PrefsTest : public ::testing::Test {
protected:
    // The store outlives a test, so it is closed here, before the temp member is destroyed and
    // while the next test has not yet opened its own file.
    void TearDown() override { Prefs::Close(); }

    // No open connection may be shared with the child.
    template <typename Body>
    ::testing::AssertionResult RunChildAndKill(Body body) {
        Prefs::Close();
        return TestSupport::RunChildAndKill(body);
    }

    // The order of these three matters, since each is initialised from the one before. The "data"
    // folder is not created here: Open has to cope without it, and tests that write the file by
    // hand create it first.
    TestSupport::TempDir temp{"prefs"};
    fs::path dir = temp.path() / "data";
    fs::path path = dir / "prefs.sqlite";
};

} // namespace

TEST_F(PrefsTest, ValuesRoundTripByTypeAndWrongTypesReadAsDefault) {
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("int", -12);
    Prefs::SetFloat("float", 0.1f);
    // The length is passed because a plain C string would end at the embedded zero. The 30 counts
    // 29 characters and the literal's own terminating zero, so the stored value has a zero inside
    // and one at its end.
    Prefs::SetString("string", std::string("a\0b ' \"; DROP TABLE prefs; --", 30));
    Prefs::SetString("empty", "");
    Prefs::SetInt("replaced", 1);
    // The later write wins and takes its type along: the key now holds text, so GetInt("replaced",
    // 5) further down gives 5, not the earlier 1.
    Prefs::SetString("replaced", "now text");
    // Buffered writes are visible before any save.
    EXPECT_EQ(Prefs::GetInt("int"), -12);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    // With the store closed the key is gone from memory, so the values read after the next Open
    // must come from the file.
    EXPECT_FALSE(Prefs::HasKey("int"));

    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("int"), -12);
    EXPECT_EQ(Prefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(Prefs::GetString("string"), std::string("a\0b ' \"; DROP TABLE prefs; --", 30));
    EXPECT_TRUE(Prefs::HasKey("empty"));
    // An empty string is a stored value, not a missing one, so the default is not used.
    EXPECT_EQ(Prefs::GetString("empty", "default"), "");
    EXPECT_EQ(Prefs::GetString("replaced"), "now text");
    EXPECT_EQ(Prefs::GetInt("replaced", 5), 5);
    // Numbers are not converted between types: the stored integer -12 reads as 2.5 through
    // GetFloat, not as -12.0.
    EXPECT_EQ(Prefs::GetFloat("int", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetInt("float", 7), 7);
    EXPECT_EQ(Prefs::GetString("int", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Prefs::GetString("missing"), "");
    EXPECT_FALSE(Prefs::HasKey("missing"));
}

TEST_F(PrefsTest, DeletesAreBufferedUntilSaveToo) {
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetInt("c", 3);
    Prefs::Save();
    Prefs::DeleteKey("a");
    // The row for "a" is still in the file at this point; the buffered delete has to hide it.
    EXPECT_FALSE(Prefs::HasKey("a"));
    Prefs::Save();
    // The order of these two calls must survive the save. If the save wrote "d" first and cleared
    // the table afterwards, "d" would be lost as well.
    Prefs::DeleteAll();
    Prefs::SetInt("d", 4);
    EXPECT_FALSE(Prefs::HasKey("b"));
    Prefs::Save();
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    EXPECT_EQ(Prefs::GetInt("d"), 4);
}

// Changes reach the disk on Save, and without one shortly after they are made: a kill then loses nothing.
TEST_F(PrefsTest, ChangesReachTheDiskAtSaveAndSoonWithoutOneSoAKillLosesNothingOlder) {
    ASSERT_TRUE(RunChildAndKill([&] {
        // _exit ends the child at once, without exit handlers or static destructors, so a failed
        // step cannot tidy up or flush anything on its way out.
        if (!Prefs::Open(path))
            _exit(2);
        Prefs::SetInt("level", 14);
        Prefs::SetString("name", "saved");
        Prefs::SetInt("gone", 1);
        if (!Prefs::Save() || Prefs::HasUnsavedChanges())
            _exit(2);
    }));
    ASSERT_TRUE(RunChildAndKill([&] {
        if (!Prefs::Open(path))
            _exit(2);
        // The second child changes "level", adds "volume" and deletes "gone" but leaves "name"
        // alone, so the parent can tell new writes from rows that had to stay.
        Prefs::SetInt("level", 15);
        Prefs::SetFloat("volume", 0.25f);
        Prefs::DeleteKey("gone");
        // No Save: the background flush must write them within the promised second. It is never early, so
        // the bound leaves a loaded machine time to run it and still fails a store that waits five seconds.
        const auto changed = std::chrono::steady_clock::now();
        // Polls every 10 ms. If the bound runs out first, the loop ends, the child is killed with
        // its changes still in memory, and the reads in the parent fail.
        while (Prefs::HasUnsavedChanges() && std::chrono::steady_clock::now() - changed < FlushBound)
            usleep(10000);
    }));
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("level"), 15);
    EXPECT_EQ(Prefs::GetString("name"), "saved");
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_FALSE(Prefs::HasKey("gone"));
}

// Numbers another writer stored beyond what int and float hold read as the default, with a warning, and
// stay stored as they were.
TEST_F(PrefsTest, StoredNumbersOutOfRangeReadAsTheDefaultAndAreKept) {
    fs::create_directories(dir);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The value column has no declared type, so SQLite keeps each number as written.
        // 1099511627776 is 2 to the 40th, far above the int limit of 2147483647, and 1e300 is
        // above the float limit of about 3.4e38. The 'edge' row is exactly the largest int and
        // must still be read.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                               "INSERT INTO prefs VALUES ('big', 1099511627776), ('small', -1099511627776),"
                               " ('huge', 1e300), ('tiny', -1e300), ('edge', 2147483647), ('half', 0.5);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    LogCapture capture;
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("big", 3), 3);
    EXPECT_EQ(Prefs::GetInt("small", 3), 3);
    EXPECT_EQ(Prefs::GetFloat("huge", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetFloat("tiny", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetInt("edge"), 2147483647);
    EXPECT_EQ(Prefs::GetFloat("half"), 0.5f);
    for (const char* key : {"'big'", "'small'", "'huge'", "'tiny'"})
        EXPECT_TRUE(capture.Contains(key)) << key;
    // One warning for each of the four bad reads; 'edge' and 'half' must add none.
    EXPECT_EQ(capture.Entries().size(), 4u);
    // A change to another key makes the save write something, which shows that saving does not
    // replace the out-of-range rows with their defaults.
    Prefs::SetInt("other", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'big'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // Read through SQLite directly, because GetInt would only give the default for this row.
    EXPECT_EQ(sqlite3_column_int64(stmt, 0), 1099511627776);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(PrefsTest, ACorruptDatabaseIsMovedAsideAndAFreshOneWorks) {
    fs::create_directories(dir);
    {
        std::ofstream garbage(path, std::ios::binary);
        // A fixed pattern, the same on each run. Its first byte is 7, so the file cannot start
        // with SQLite's text header.
        for (int i = 0; i < 4096; ++i)
            garbage.put(static_cast<char>((i * 131 + 7) & 0xFF));
    }
    LogCapture capture;
    ASSERT_TRUE(Prefs::Open(path));
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains("moved them to"));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-"))
            ++aside;
    EXPECT_EQ(aside, 1);
    EXPECT_FALSE(Prefs::HasKey("anything"));
    Prefs::SetInt("fresh", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
    // Still the one error from the first Open: the replacement file opens without a new report.
    EXPECT_EQ(capture.Entries().size(), 1u);
}

TEST_F(PrefsTest, WithoutADatabaseTheStoreStaysInMemory) {
    fs::create_directories(dir);
    fs::create_directories(path); // a directory where the file should be
    LogCapture capture;
    EXPECT_FALSE(Prefs::Open(path));
    EXPECT_TRUE(capture.Contains("in memory only"));
    EXPECT_FALSE(Prefs::IsOpen());
    Prefs::SetInt("k", 3);
    EXPECT_EQ(Prefs::GetInt("k"), 3);
    // Save returns true even with no file behind the store, so its result does not tell that
    // values are on disk; IsOpen does.
    EXPECT_TRUE(Prefs::Save());
}

TEST(PrefsDataDirectory, OverrideThenXdgThenHomeThenTheAccountsHomeNeverTheWorkingDirectory) {
    // The values are copied into strings because later setenv calls may invalidate the pointers
    // getenv returned. An empty copy stands for an unset variable when XDG_DATA_HOME is put back.
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/xdg", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Prefs::DataDirectory("/custom"), fs::path("/custom"));
    EXPECT_EQ(Prefs::DataDirectory(), fs::path("/xdg/tumblix"));
    EXPECT_EQ(Prefs::DefaultPath(), fs::path("/xdg/tumblix/prefs.sqlite"));
    // A relative value counts as unset; otherwise the folder would depend on where the program was
    // started.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(Prefs::DataDirectory(), fs::path("/home/player/.local/share/tumblix"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Prefs::DataDirectory(), fs::path("/home/player/.local/share/tumblix"));

    // Neither set (or a relative HOME): the account's home folder from the user database.
    passwd* account = getpwuid(getuid());
    ASSERT_TRUE(account && account->pw_dir && account->pw_dir[0] == '/');
    const fs::path accountData = fs::path(account->pw_dir) / ".local" / "share" / "tumblix";
    // The cast gives the list one element type: a bare nullptr beside string literals would not
    // deduce. XDG_DATA_HOME is still unset from the step above, so HOME alone decides here.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
        SCOPED_TRACE(home ? home : "unset");
        if (home)
            setenv("HOME", home, 1);
        else
            unsetenv("HOME");
        EXPECT_EQ(Prefs::DataDirectory(), accountData);
        EXPECT_TRUE(Prefs::DefaultPath().is_absolute());
    }

    if (oldXdg.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    setenv("HOME", oldHome.c_str(), 1);
}
