#include "framework/platform/Storage/PersistentStorage.h"

#include "platform/desktop/android/AndroidSystemDesktop.h"
#include "platform/desktop/android/JavaException.h"
#include "platform/desktop/android/SharedPreferencesDesktop.h"
#include "support/TempDir.h"
#include "tests/framework/platform/PlatformFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

using Modules::Vrex::Storage::PersistentStorage;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PersistentStorageTest : Modules::General::Testing::PlatformFixture {
    TestSupport::TempDir folder{"persistent_storage"};
    std::unique_ptr<Orvo::AndroidSystemDesktop> system;

    PersistentStorageTest() { Boot(java); }
    void Boot(Orvo::JavaRuntime& runtime) {
        system = std::make_unique<Orvo::AndroidSystemDesktop>(runtime, folder.path() / "machine-id",
                                                              folder.path() / "device-id");
        system->SharedPreferences().SetFolder(folder.path() / "shared_prefs");
    }
    fs::path File() const { return folder.path() / "shared_prefs" / "persistent_storage.json"; }
};

} // namespace

TEST_F(PersistentStorageTest, AValueWrittenIsReadBackAlsoAfterARestartFromAPrivateFile) {
    EXPECT_EQ(PersistentStorage::Get("kc_uid"), "");
    EXPECT_TRUE(PersistentStorage::Set("kc_uid", "0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_TRUE(PersistentStorage::Set("kc_install_date", "12/30/2026 09:30:00"));
    EXPECT_EQ(PersistentStorage::Get("kc_uid"), "0f8fad5b-d9cb-469f-a165-70867728950e");

    struct stat info {};
    ASSERT_EQ(::stat(File().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A new process: a new VM and activity over the same files.
    Orvo::JavaRuntime nextRun;
    Modules::General::NxJavaBridge::UseRuntime(&nextRun);
    Boot(nextRun);
    EXPECT_EQ(PersistentStorage::Get("kc_uid"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(PersistentStorage::Get("kc_install_date"), "12/30/2026 09:30:00");
    Modules::General::NxJavaBridge::UseRuntime(&java);
}

TEST_F(PersistentStorageTest, RemovalAndTheEmptyStringBehaveAsOnADevice) {
    ASSERT_TRUE(PersistentStorage::Set("a", "1"));
    const std::string before = ReadText(File());
    EXPECT_TRUE(PersistentStorage::Remove("never_written"));
    EXPECT_EQ(ReadText(File()), before);

    EXPECT_TRUE(PersistentStorage::Set("empty", ""));
    EXPECT_EQ(PersistentStorage::Get("empty"), "");
    EXPECT_NE(ReadText(File()).find("\"empty\""), std::string::npos); // stored, yet reads as absent

    EXPECT_TRUE(PersistentStorage::Remove("a"));
    EXPECT_EQ(PersistentStorage::Get("a"), "");
}

TEST_F(PersistentStorageTest, AFailedCommitIsReportedAndNoPreferencesMeansNothingStored) {
    system->SharedPreferences().SetCommitFails(true);
    EXPECT_FALSE(PersistentStorage::Set("a", "1"));
    EXPECT_FALSE(PersistentStorage::Remove("a"));
    system->SharedPreferences().SetCommitFails(false);
    EXPECT_EQ(PersistentStorage::Get("a"), "");

    java.SetStaticField(java.FindClass(Orvo::AndroidSystemDesktop::PlayerClass), "currentActivity",
                        Orvo::JavaValue());
    EXPECT_FALSE(PersistentStorage::Set("a", "1"));
    EXPECT_FALSE(PersistentStorage::Remove("a"));
    EXPECT_EQ(PersistentStorage::Get("a"), "");
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PersistentStorageTest, AJavaExceptionWhileReadingGivesTheEmptyStringAndAnUnreadableFileIsSetAside) {
    ASSERT_TRUE(PersistentStorage::Set("a", "1"));
    Orvo::JavaClassDef throwing(Orvo::SharedPreferencesDesktop::PreferencesClass);
    throwing.Method("getString", {Orvo::JavaKind::String, Orvo::JavaKind::String}, Orvo::JavaKind::String,
                    [](Orvo::JavaInvocation&) -> Orvo::JavaValue {
                        throw Orvo::JavaException("java.lang.ClassCastException", "not a String");
                    });
    java.Define(std::move(throwing));
    EXPECT_EQ(PersistentStorage::Get("a"), "");

    Boot(java); // the real classes again
    std::ofstream(File(), std::ios::trunc) << "{broken";
    EXPECT_EQ(PersistentStorage::Get("a"), "");
    EXPECT_EQ(ReadText(fs::path(File()) += ".unreadable"), "{broken");
    EXPECT_TRUE(PersistentStorage::Set("a", "2"));
    EXPECT_EQ(PersistentStorage::Get("a"), "2");
}
