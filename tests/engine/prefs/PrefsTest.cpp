#include "engine/prefs/Prefs.h"

#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace Orvo;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        path = dir / "prefs.sqlite";
    }
    void TearDown() override {
        Prefs::Close();
        fs::remove_all(dir);
    }

    // Runs `body` in a child process that then blocks until it is killed with SIGKILL, as a crash would.
    template <typename Body>
    void RunChildAndKill(Body body) {
        Prefs::Close(); // no open connection may be shared with the child
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            body();
            char done = 1;
            if (write(ready[1], &done, 1) != 1)
                _exit(3);
            for (;;)
                pause();
        }
        close(ready[1]);
        char done = 0;
        ASSERT_EQ(read(ready[0], &done, 1), 1) << "the child ended before it was killed";
        close(ready[0]);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    fs::path dir;
    fs::path path;
};

} // namespace

TEST_F(PrefsTest, ValuesRoundTripByTypeAndWrongTypesReadAsDefault) {
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("int", -12);
    Prefs::SetFloat("float", 0.1f);
    Prefs::SetString("string", std::string("a\0b ' \"; DROP TABLE prefs; --", 30));
    Prefs::SetString("empty", "");
    Prefs::SetInt("replaced", 1);
    Prefs::SetString("replaced", "now text");
    // Buffered writes are visible before any save.
    EXPECT_EQ(Prefs::GetInt("int"), -12);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("int"));

    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("int"), -12);
    EXPECT_EQ(Prefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(Prefs::GetString("string"), std::string("a\0b ' \"; DROP TABLE prefs; --", 30));
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("empty", "default"), "");
    EXPECT_EQ(Prefs::GetString("replaced"), "now text");
    EXPECT_EQ(Prefs::GetInt("replaced", 5), 5);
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
    EXPECT_FALSE(Prefs::HasKey("a"));
    Prefs::Save();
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

TEST_F(PrefsTest, SavedValuesSurviveAKilledProcessAndUnsavedOnesDoNot) {
    RunChildAndKill([&] {
        if (!Prefs::Open(path))
            _exit(2);
        Prefs::SetInt("level", 14);
        Prefs::SetString("name", "saved");
        if (!Prefs::Save())
            _exit(2);
    });
    RunChildAndKill([&] {
        if (!Prefs::Open(path))
            _exit(2);
        Prefs::SetInt("level", 15);
        Prefs::SetInt("unsaved", 1);
        Prefs::DeleteKey("name");
    });
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("level"), 14);
    EXPECT_EQ(Prefs::GetString("name"), "saved");
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
}

TEST_F(PrefsTest, ACorruptDatabaseIsMovedAsideAndAFreshOneWorks) {
    fs::create_directories(dir);
    {
        std::ofstream garbage(path, std::ios::binary);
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
    EXPECT_TRUE(Prefs::Save());
}

TEST(PrefsDataDirectory, OverrideThenXdgThenHome) {
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/xdg", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Prefs::DataDirectory("/custom"), fs::path("/custom"));
    EXPECT_EQ(Prefs::DataDirectory(), fs::path("/xdg/tumblix"));
    EXPECT_EQ(Prefs::DefaultPath(), fs::path("/xdg/tumblix/prefs.sqlite"));
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(Prefs::DataDirectory(), fs::path("/home/player/.local/share/tumblix"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Prefs::DataDirectory(), fs::path("/home/player/.local/share/tumblix"));
    if (oldXdg.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    setenv("HOME", oldHome.c_str(), 1);
}
