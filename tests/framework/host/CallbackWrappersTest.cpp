/*
 * Tests the two ways a C++ callable is handed to foreign code: as a function pointer with an
 * integer handle, and as a Java proxy with an onComplete method. The first group calls the
 * returned records directly, as native code would, and follows how long a handle keeps its wrapper
 * alive. The second posts proxy calls to the Java thread and reads the results after draining it.
 */
#include "framework/host/InteropServices/AndroidJniCallbacks.h"
#include "framework/host/InteropServices/PInvokeCallbacks.h"

#include "platform/desktop/android/VrexFoundationDesktop.h"
#include "tests/framework/platform/PlatformFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Modules::Vrex::InteropServices {
namespace {

struct Point {
    int x = 0;
    int y = 0;
    // The field names become the JSON keys, so the texts below have to use x and y.
    ORVO_JSON_FIELDS(Point, x, y)
};

TEST(PInvokeCallbacksTest, TransientWrappersAnswerOnceAndPersistentOnesUntilDisposed) {
    std::vector<int> seen;
    auto transient =
        std::make_shared<PInvoke::Int32CallbackWrapper>([&](int value) { seen.push_back(value); });
    // Making the record ties the wrapper to the handle, so it survives the reset of the last
    // shared pointer below until its one call is done.
    auto record = transient->GetCallback();
    std::weak_ptr<PInvoke::Int32CallbackWrapper> watched = transient;
    transient.reset(); // native code holds it through the handle
    record.callback(record.ptr, 1);
    // The first call released the handle, so this one finds no wrapper: 2 never arrives and the
    // weak pointer has expired.
    record.callback(record.ptr, 2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_TRUE(watched.expired());

    // With the option None the wrapper is not released by a call, so both values get through. Only
    // Dispose ends it, and the true sent afterwards adds nothing.
    auto persistent = std::make_shared<PInvoke::BooleanCallbackWrapper>(
        [&](bool value) { seen.push_back(value ? 10 : 20); }, CallbackWrapperOptions::None);
    auto flags = PInvoke::BooleanCallbackWrapperBase::ToRecord(persistent);
    EXPECT_EQ(persistent->ToIntPtr(), flags.ptr);
    flags.callback(flags.ptr, true);
    flags.callback(flags.ptr, false);
    persistent->Dispose();
    flags.callback(flags.ptr, true);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));

    // A new wrapper never takes a freed handle, so a late call through an old one reaches nobody.
    auto next = std::make_shared<PInvoke::BooleanCallbackWrapper>([&](bool) { seen.push_back(99); });
    EXPECT_NE(next->ToIntPtr(), flags.ptr);
    EXPECT_NE(next->ToIntPtr(), record.ptr);
    flags.callback(flags.ptr, true);
    record.callback(record.ptr, 3);
    // The last entry is still the 20 from before Dispose, so neither the new wrapper's 99 nor the
    // late 3 was recorded.
    EXPECT_EQ(seen.back(), 20);
    // This wrapper is never called, so its handle has to be released by hand.
    next->Dispose();

    EXPECT_THROW(PInvoke::BooleanCallbackWrapperBase::ToRecord(nullptr), ArgumentNullException);
}

TEST(PInvokeCallbacksTest, StaticRecordsCarryNoHandleAndStringsDecode) {
    // A static function needs no wrapper, so the handle is 0. Invoke must accept that 0 and return
    // without calling anything.
    auto none = PInvoke::VoidCallback::ForStaticMethod(&PInvoke::VoidCallbackWrapperBase::Invoke);
    EXPECT_EQ(none.ptr, 0);
    none.callback(none.ptr); // nothing to call

    std::vector<std::string> texts;
    auto text = std::make_shared<PInvoke::StringCallbackWrapper>(
        [&](const std::string& value) { texts.push_back(value); });
    auto textRecord = text->GetCallback();
    textRecord.callback(textRecord.ptr, "hello");
    EXPECT_EQ(texts, (std::vector<std::string>{"hello"}));

    Point received;
    auto json = std::make_shared<PInvoke::JsonCallbackWrapper<Point>>([&](const Point& p) { received = p; });
    auto jsonRecord = json->GetCallback();
    // The wrapper parses the text into a Point before it calls the function, so the callable never
    // sees JSON.
    jsonRecord.callback(jsonRecord.ptr, R"({"x":3,"y":-4})");
    EXPECT_EQ(received.x, 3);
    EXPECT_EQ(received.y, -4);
}

struct AndroidJniCallbacksTest : General::Testing::PlatformFixture {
    TestSupport::TempDir root{"jnicallbacks"};
    Orvo::VrexFoundationDesktop foundation{java, root.path()};
};

TEST_F(AndroidJniCallbacksTest, JavaCallsOnCompleteOnItsThreadWithEveryResultType) {
    std::vector<std::string> seen;
    std::thread::id callThread;
    AndroidJni::VoidCallbackWrapper done([&] {
        // The hooks write to seen and callThread from the Java thread without a lock. The test
        // reads them only after Drain, once the posted calls have run.
        seen.push_back("void");
        callThread = std::this_thread::get_id();
    });
    AndroidJni::BooleanCallbackWrapper flag([&](bool value) { seen.push_back(value ? "true" : "false"); });
    AndroidJni::Int32CallbackWrapper number([&](int value) { seen.push_back(std::to_string(value)); });
    AndroidJni::StringCallbackWrapper text([&](const std::string& value) { seen.push_back(value); });
    // Logs the sum of the fields, so x 1 and y 2 appear as "3" in the list.
    AndroidJni::JsonCallbackWrapper<Point> point(
        [&](const Point& p) { seen.push_back(std::to_string(p.x + p.y)); });
    EXPECT_EQ(point.InterfaceName(), "org.vrex.foundation.callbacks.OrvoJsonCallback");

    java.PostToJavaThread([&] {
        java.CallProxy(done.Proxy(), "onComplete");
        java.CallProxy(flag.Proxy(), "onComplete", {true});
        java.CallProxy(number.Proxy(), "onComplete", {int32_t{42}});
        java.CallProxy(text.Proxy(), "onComplete", {std::string("text")});
        java.CallProxy(point.Proxy(), "onComplete", {std::string(R"({"x":1,"y":2})")});
    });
    Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"void", "true", "42", "text", "3"}));
    EXPECT_NE(callThread, std::this_thread::get_id());

    // Java keeping a proxy after its wrapper is gone reaches nothing.
    Orvo::JavaProxyRef kept;
    {
        AndroidJni::VoidCallbackWrapper shortLived([&] { seen.push_back("late"); });
        // kept holds the proxy beyond the wrapper's scope. The call made through it must find the
        // wrapper gone, since its lambda would otherwise add a sixth entry.
        kept = shortLived.Proxy();
    }
    java.PostToJavaThread([&] { java.CallProxy(kept, "onComplete"); });
    Drain();
    EXPECT_EQ(seen.size(), 5u);
}

} // namespace
} // namespace Modules::Vrex::InteropServices
