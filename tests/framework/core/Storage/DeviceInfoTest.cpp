/*
 * Checks how a device id is derived, cached and saved, against a fake Java settings class that
 * answers a chosen value. A request is answered from memory or from the stored key if possible;
 * otherwise the device id is lower-cased, hashed with a salt and saved. An id made while the
 * device gave no answer is handed out but not saved. The last tests read the raw id from another
 * thread and the system version.
 */
#include "framework/core/Storage/DeviceInfo.h"

#include "engine/base/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "framework/core/Storage/HashUtilities.h"
#include "platform/desktop/android/JavaClassDef.h"
#include "platform/desktop/android/JavaException.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace Modules::General;

namespace {

// The device answers a fixed id and counts how often it is asked.
class DeviceInfoTest : public ::testing::Test {
    // Built before `SetUp` runs, so the reset comes before the fake device is defined.
    Orvo::Testing::FreshProcessState fresh;

protected:
    void SetUp() override {
        Orvo::Prefs::Close();
        DefineDevice([] { return Orvo::JavaValue("ABCDEF0123"); });
    }
    // A test can call this again to replace the answer, for example with one that throws.
    static void DefineDevice(std::function<Orvo::JavaValue()> answer) {
        Orvo::JavaClassDef secure("android.provider.Settings$Secure");
        secure.Static("getString",
                      {Orvo::JavaType::Object("android.content.ContentResolver"), Orvo::JavaKind::String},
                      Orvo::JavaKind::String, [answer](Orvo::JavaInvocation&) {
                          // Counted before answering, so a request that throws is counted as well.
                          ++asked;
                          return answer();
                      });
        Orvo::JavaRuntime::Default().Define(std::move(secure));
    }
    void TearDown() override { Orvo::Prefs::Close(); }

    // Shared by the whole test program and not reset, so a test compares it with an earlier
    // reading. Atomic because the device may be asked from another thread.
    static inline std::atomic<int> asked{0};
};

// The callback writes to a local by reference, so it has to run before `RequestDeviceId` returns.
// If it never runs, the result stays "unset".
std::string Request() {
    std::string got = "unset";
    DeviceInfo::RequestDeviceId([&](const std::string& id) { got = id; });
    return got;
}

} // namespace

TEST_F(DeviceInfoTest, IdIsTheSaltedHashOfTheLowerCasedDeviceIdAndIsKept) {
    std::string id = Request();
    EXPECT_EQ(id, HashUtilities::Sha1Hash("abcdef0123", DeviceInfo::DeviceIdHashSalt));
    // SHA-1 gives 160 bits, which are 40 hexadecimal digits.
    EXPECT_EQ(id.size(), 40u);
    EXPECT_EQ(CustomPrefstore::GetString(DeviceInfo::DeviceIdKey), id);
}

TEST_F(DeviceInfoTest, SaltIsThirtyTwoLowerCaseLettersAndDigits) {
    std::string_view salt = DeviceInfo::DeviceIdHashSalt;
    EXPECT_EQ(salt.size(), 32u);
    for (char c : salt)
        EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << salt;
}

TEST_F(DeviceInfoTest, IdIsStableAcrossDeletionOfEveryKey) {
    std::string first = Request();
    CustomPrefstore::DeleteAll();
    // Deleting the keys is not enough, since the id is also cached in memory; after both are
    // cleared it must be derived again and come out equal.
    Orvo::Testing::ResetProcessState();
    EXPECT_EQ(Request(), first);
}

TEST_F(DeviceInfoTest, SecondRequestIsAnsweredFromTheCache) {
    std::string first = Request();
    int before = asked;
    // With the stored copy gone and the device not asked again, the answer can only come from
    // memory.
    CustomPrefstore::DeleteKey(DeviceInfo::DeviceIdKey);
    EXPECT_EQ(Request(), first);
    EXPECT_EQ(asked, before);
    // Answering from memory does not write the key back.
    EXPECT_FALSE(CustomPrefstore::HasKey(DeviceInfo::DeviceIdKey));
}

TEST_F(DeviceInfoTest, AStoredIdWinsOverTheDevice) {
    CustomPrefstore::SetString(DeviceInfo::DeviceIdKey, "stored-before");
    EXPECT_EQ(Request(), "stored-before");
    EXPECT_EQ(DeviceInfo::RequestDeviceIdAsync(10).get(), "stored-before");
}

TEST_F(DeviceInfoTest, AMissingCallbackStillDerivesAndSaves) {
    // The missing callback must not stop the work, which is visible here through the saved key.
    DeviceInfo::RequestDeviceId(nullptr);
    EXPECT_EQ(CustomPrefstore::GetString(DeviceInfo::DeviceIdKey).size(), 40u);
}

TEST_F(DeviceInfoTest, AnIdDerivedWithoutTheDeviceIdIsNotKept) {
    DefineDevice(
        []() -> Orvo::JavaValue { throw Orvo::JavaException(Orvo::JavaException::IllegalState, "no id"); });
    Orvo::LogCapture log;
    // The caller still gets an id of the usual length; leaving it unsaved keeps it from replacing
    // the real one for good.
    EXPECT_EQ(Request().size(), 40u);
    EXPECT_FALSE(CustomPrefstore::HasKey(DeviceInfo::DeviceIdKey));
    EXPECT_TRUE(log.Contains("no id"));
}

TEST_F(DeviceInfoTest, IsReadFromAThreadThatWasNotAttached) {
    std::string id;
    std::thread worker([&] { id = DeviceInfo::UUID(); });
    worker.join();
    // This is the raw device id, in its original case and not hashed, unlike what
    // `RequestDeviceId` gives.
    EXPECT_EQ(id, "ABCDEF0123");
}

TEST(DeviceInfoPlatform, OsVersionIsReadThroughJava) {
    EXPECT_FALSE(DeviceInfo::OperationSystemVersion().empty());
}
