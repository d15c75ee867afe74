/*
 * Checks the proxies through which Java calls back into C++ delegates. ProxyCallback wraps a typed
 * delegate, Java calls OnCallback with boxed arguments, and the proxy unboxes them to the
 * delegate's types. The delay given at creation picks the path: with -1 the delegate runs inside
 * the Java call on that thread, while a positive delay moves it to the main thread, where it waits
 * for engine steps. The tests also cover the scene object the proxies share and the attachment of
 * worker threads.
 */
#include "framework/platform/Bridge/NxAndroidJavaCallback.h"

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "platform/desktop/android/JavaException.h"
#include "tests/framework/platform/PlatformFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Modules::General;
using Modules::General::Testing::PlatformFixture;
using Modules::General::Testing::Received;
using Orvo::JavaArgs;
using Orvo::JavaStringArray;
using Orvo::JavaValue;

namespace {

using Proxy = NxAndroidJavaCallback::JavaBridgeProxyCallback;

// One row of the callback table: a proxy for a delegate of the shape A..., and what the Java side sends.
struct ShapeCase {
    std::string name;
    JavaArgs sent;
    // Makes the proxy; its delegate writes the typed arguments it got, boxed again, into `got`.
    std::function<Proxy(Received<JavaArgs>& got)> make;
};

// Turns a list of argument types into a table row. The types are fixed inside the lambda, so rows
// with different delegate signatures fit into one vector of ShapeCase.
template <class... A>
ShapeCase Shape(std::string name, JavaArgs sent) {
    return {std::move(name), std::move(sent), [](Received<JavaArgs>& got) {
                // The received values are boxed again so that they can be compared with what was
                // sent, whatever the shape.
                return NxAndroidJavaCallback::ProxyCallback<A...>(
                    [&got](A... values) { got.Add(JavaArgs{JavaValue(values)...}); }, -1.0f);
            }};
}

using S = std::string;

struct CallbackTest : PlatformFixture {
    // Calls OnCallback on the Java thread, as the native library does; returns what the delegate had
    // received by the time the call returned.
    std::vector<JavaArgs> CallBack(const Proxy& proxy, const JavaArgs& args, Received<JavaArgs>& got) {
        // Filled in the same Java job, right after the call returns, so a delegate that ran any
        // later would be missing from it. The job refers to locals of this function, which is why
        // Drain must come before the return.
        std::vector<JavaArgs> seen;
        java.PostToJavaThread([&] {
            java.CallProxy(proxy.Proxy(), "OnCallback", args);
            seen = got.Values();
        });
        Drain();
        return seen;
    }
};

} // namespace

TEST_F(CallbackTest, EachOfTheNineteenShapesReachesItsDelegateOnTheCallingJavaThreadBeforeTheCallReturns) {
    // The null in the middle checks that a gap inside a string array survives the trip, unlike a
    // null text passed as an argument of its own.
    const JavaStringArray array{"a", std::nullopt, "c"};
    const std::vector<ShapeCase> shapes = {
        Shape<>("()", {}),
        Shape<S>("(String)", {"m"}),
        Shape<S, bool>("(String, boolean)", {"m", true}),
        Shape<S, int>("(String, int)", {"m", 7}),
        Shape<S, S>("(String, String)", {"a", "b"}),
        Shape<S, S, bool, bool>("(String, String, boolean, boolean)", {"a", "b", true, false}),
        Shape<bool>("(boolean)", {true}),
        Shape<int>("(int)", {-3}),
        Shape<S, S, S, int>("(String, String, String, int)", {"a", "b", "c", 4}),
        Shape<S, S, int>("(String, String, int)", {"a", "b", 5}),
        Shape<S, S, int, int>("(String, String, int, int)", {"a", "b", 5, 6}),
        Shape<int, bool>("(int, boolean)", {9, false}),
        Shape<JavaStringArray>("(String[])", {array}),
        Shape<int, S, S>("(int, String, String)", {1, "a", "b"}),
        Shape<int, S>("(int, String)", {1, "a"}),
        Shape<int, int, S>("(int, int, String)", {1, 2, "a"}),
        Shape<int, int, S, S>("(int, int, String, String)", {1, 2, "a", "b"}),
        Shape<int, int, int, S>("(int, int, int, String)", {1, 2, 3, "a"}),
        Shape<int, int, int, S, S>("(int, int, int, String, String)", {1, 2, 3, "a", "b"}),
    };
    // Catches a row that is added or dropped without the expected count being changed too.
    ASSERT_EQ(shapes.size(), 19u);
    for (const ShapeCase& shape : shapes) {
        // A new recorder per row keeps the size check at 1 and makes index 0 belong to this shape.
        Received<JavaArgs> got;
        Proxy proxy = shape.make(got);
        EXPECT_EQ(proxy.Proxy()->InterfaceName(), Proxy::NXTOOLSET_INTERFACE_CALLBACK);
        std::vector<JavaArgs> seen = CallBack(proxy, shape.sent, got);
        ASSERT_EQ(seen.size(), 1u) << shape.name;
        EXPECT_EQ(Orvo::ToString(seen[0]), Orvo::ToString(shape.sent)) << shape.name;
        EXPECT_EQ(got.Threads()[0], java.Thread().Id()) << shape.name;
    }
}

TEST_F(CallbackTest, NullTextsArriveAsEmptyTextsAndAMisfitArgumentFailsTheJavaCall) {
    Received<JavaArgs> got;
    Proxy texts = NxAndroidJavaCallback::ProxyCallback<S>([&](S text) { got.Add({JavaValue(text)}); }, -1.0f);
    // Sends one null String. The delegate takes a std::string, which has no null state, so it gets
    // "".
    CallBack(texts, {nullptr}, got);
    ASSERT_EQ(got.Values().size(), 1u);
    EXPECT_EQ(got.Values()[0][0], JavaValue(""));

    // The interface has OnCallback(int), but this delegate takes a boolean.
    Proxy flag = NxAndroidJavaCallback::ProxyCallback<bool>([](bool) {}, -1.0f);
    // The exception surfaces on the Java thread, so it has to be caught inside the posted job. The
    // flag carries the outcome back, and it is read after Drain.
    bool failed = false;
    java.PostToJavaThread([&] {
        try {
            java.CallProxy(flag.Proxy(), "OnCallback", {5});
        } catch (const ArgumentException&) {
            failed = true;
        }
    });
    Drain();
    EXPECT_TRUE(failed);
}

TEST_F(CallbackTest, ADelayedProxyRunsItsDelegateOnTheMainThreadAfterThatMuchUnscaledTime) {
    Received<int> got;
    Proxy proxy = NxAndroidJavaCallback::ProxyCallback<int>([&](int value) { got.Add(value); }, 0.5f);
    java.PostToJavaThread([&] { java.CallProxy(proxy.Proxy(), "OnCallback", {8}); });
    Drain();
    // The Java call has already returned, but with a delay of 0.5 the delegate is still waiting
    // for main-thread time.
    EXPECT_TRUE(got.Values().empty());

    Orvo::Time::SetTimeScale(0.0f); // unscaled time runs on
    // Two steps of 0.2 make 0.4, short of the 0.5 delay. The third step below brings it to 0.6 and
    // the delegate runs.
    Step(0.2, 2);
    EXPECT_TRUE(got.Values().empty());
    Step(0.2);
    // The time scale is global, so it is restored before the ASSERT, which would leave the test
    // early on failure.
    Orvo::Time::SetTimeScale(1.0f);
    ASSERT_EQ(got.Values(), std::vector<int>{8});
    EXPECT_EQ(got.Threads()[0], std::this_thread::get_id());
}

TEST_F(CallbackTest, TheFirstProxyMakesOneLastingDummyObjectThatLaterProxiesReuse) {
    // Counts by name among the boot scene's root objects, so a second dummy made by a later proxy
    // would show up as 2.
    auto dummies = [&] {
        int count = 0;
        for (Orvo::SceneObject* object : engine.bootScene().GetRootObjects())
            count += object->name() == Proxy::DummyObjectName ? 1 : 0;
        return count;
    };
    EXPECT_EQ(dummies(), 0);
    Proxy first = NxAndroidJavaCallback::ProxyCallback<>([] {}, -1.0f);
    Proxy second = NxAndroidJavaCallback::ProxyCallback<bool>([](bool) {}, -1.0f);
    EXPECT_EQ(dummies(), 1);
    EXPECT_NE(Proxy::DummyObject(), nullptr);
}

TEST_F(CallbackTest, ProxiesMadeOffTheMainThreadAreMadeAttached) {
    // Clears whatever the fixture's set-up counted, so that the numbers below belong to the worker
    // alone.
    java.ResetAttachCounts();
    // OnWorker joins its thread before returning, so the attach and the matching detach have both
    // happened when the counts are read.
    OnWorker([] { NxAndroidJavaCallback::ProxyCallback<int>([](int) {}, -1.0f); });
    EXPECT_EQ(java.AttachCount(), 1);
    EXPECT_EQ(java.DetachCount(), 1);
    ASSERT_FALSE(Calls(Orvo::JavaCallRecord::Kind::MakeProxy).empty());
    EXPECT_EQ(Calls(Orvo::JavaCallRecord::Kind::MakeProxy).back().attached, true);
}
