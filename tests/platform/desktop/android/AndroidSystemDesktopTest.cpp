#include "platform/desktop/android/AndroidSystemDesktop.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Orvo;

namespace {

class AndroidSystemDesktopTest : public ::testing::Test {
protected:
    static std::string AndroidId(JavaRuntime& java) {
        JavaClass secure = java.FindClass(AndroidSystemDesktop::SecureSettingsClass);
        JavaValue id = java.CallStatic(secure, "getString", JavaKind::String,
                                       {nullptr, AndroidSystemDesktop::AndroidIdSetting});
        return id.AsString();
    }

    TestSupport::TempDir temp{"android_system"};
    const std::filesystem::path& dir = temp.path();
    JavaRuntime java;
};

} // namespace

TEST_F(AndroidSystemDesktopTest, AndroidIdIsTheMachineId) {
    std::ofstream(dir / "machine-id") << "0123456789abcdef0123456789abcdef\n";
    AndroidSystemDesktop system(java, dir / "machine-id", dir / "device-id");
    EXPECT_EQ(AndroidId(java), "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(std::filesystem::exists(dir / "device-id"));
}

TEST_F(AndroidSystemDesktopTest, WithoutAMachineIdOneIsMadeOnceAndKept) {
    std::string first;
    {
        AndroidSystemDesktop system(java, dir / "missing", dir / "data" / "device-id");
        first = AndroidId(java);
        EXPECT_EQ(first.size(), 32u);
    }
    AndroidSystemDesktop again(java, dir / "missing", dir / "data" / "device-id");
    EXPECT_EQ(AndroidId(java), first);
}

TEST_F(AndroidSystemDesktopTest, OtherSettingsAreNullAndTheReleaseIsText) {
    AndroidSystemDesktop system(java, dir / "missing", dir / "device-id");
    JavaClass secure = java.FindClass(AndroidSystemDesktop::SecureSettingsClass);
    EXPECT_TRUE(java.CallStatic(secure, "getString", JavaKind::String, {nullptr, "bluetooth_name"}).IsNull());
    JavaClass version = java.FindClass(AndroidSystemDesktop::BuildVersionClass);
    EXPECT_FALSE(java.GetStaticField(version, "RELEASE", JavaKind::String).AsString().empty());
}
