#include "platform/desktop/android/JavaRuntime.h"
#include "engine/base/LogCapture.h"
#include "platform/desktop/android/JavaException.h"
#include "platform/desktop/android/JavaThreadAttachment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

using namespace Orvo;

namespace {

constexpr const char* EchoClass = "org.test.Echo";
constexpr const char* ListenerInterface = "org.test.Listener";

JavaValue Echo(JavaInvocation& call) {
    return call.args[0];
}

// Runs `action` on a fresh thread and hands back what it returned or threw.
template <typename Action>
auto OnWorker(Action action) {
    auto task = std::packaged_task<decltype(action())()>(std::move(action));
    auto result = task.get_future();
    std::thread(std::move(task)).join();
    return result.get();
}

// Expects `action` to throw a JavaException of `className` and returns its message.
template <typename Action>
std::string JavaError(const char* className, Action action) {
    try {
        action();
    } catch (const JavaException& error) {
        EXPECT_EQ(error.ClassName(), className) << error.what();
        return error.Message();
    }
    ADD_FAILURE() << "expected " << className;
    return {};
}

class JavaRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaClassDef echo(EchoClass);
        echo.Static("echo", {JavaKind::Boolean}, JavaKind::Boolean, Echo)
            .Static("echo", {JavaKind::Int}, JavaKind::Int, Echo)
            .Static("echo", {JavaKind::Long}, JavaKind::Long, Echo)
            .Static("echo", {JavaKind::Float}, JavaKind::Float, Echo)
            .Static("echo", {JavaKind::Double}, JavaKind::Double, Echo)
            .Static("echo", {JavaKind::String}, JavaKind::String, Echo)
            .Static("echo", {JavaKind::StringArray}, JavaKind::StringArray, Echo)
            .Static("echo", {JavaKind::Object}, JavaKind::Object, Echo)
            .Static(
                "sum", {JavaKind::Int, JavaKind::Long}, JavaKind::Long,
                [](JavaInvocation& call) { return JavaValue(call.args[0].AsInt() + call.args[1].AsLong()); })
            .Static("fail", {JavaKind::String}, JavaKind::Void,
                    [](JavaInvocation& call) -> JavaValue {
                        throw JavaException(JavaException::IllegalState, call.args[0].AsString());
                    })
            .Static("newEcho", {}, JavaType::Object(EchoClass),
                    [](JavaInvocation& call) { return JavaValue(call.java.NewObject(EchoClass, 41)); })
            .Method("next", {}, JavaKind::Int,
                    [](JavaInvocation& call) { return JavaValue(*call.self->State<int>() + 1); })
            .StaticField("RELEASE", JavaKind::String, "14")
            .StaticField("counter", JavaKind::Int, 0);
        java.Define(std::move(echo));
        java.Define(JavaClassDef::Interface(ListenerInterface)
                        .Declare("onComplete", {JavaKind::Boolean})
                        .Declare("onValue", {JavaKind::String}, JavaKind::Int));
    }

    JavaRuntime java;
};

TEST_F(JavaRuntimeTest, EveryValueKindRoundTripsThroughAStaticMethod) {
    JavaClass echo = java.FindClass(EchoClass);
    auto proxy = java.MakeProxy(ListenerInterface, {});
    auto object = java.NewObject("org.test.Thing");
    struct Case {
        JavaValue value;
        JavaType kind;
    };
    const Case cases[] = {
        {true, JavaKind::Boolean},
        {false, JavaKind::Boolean},
        {-2147483647 - 1, JavaKind::Int},
        {int64_t{9000000000}, JavaKind::Long},
        {0.5f, JavaKind::Float},
        {1e300, JavaKind::Double},
        {"héllo", JavaKind::String},
        {nullptr, JavaKind::String},
        {JavaStringArray{"a", std::nullopt, ""}, JavaKind::StringArray},
        {JavaStringArray{}, JavaKind::StringArray},
        {object, JavaKind::Object},
        {proxy, JavaKind::Object},
        {nullptr, JavaKind::Object},
    };
    for (const Case& c : cases) {
        JavaValue back = echo.CallStatic("echo", c.kind, {c.value});
        EXPECT_EQ(back, c.value) << c.value.ToString();
    }
    EXPECT_EQ(echo.CallStatic("sum", JavaKind::Long, {2, int64_t{40}}).AsLong(), 42);
}

TEST_F(JavaRuntimeTest, AWrongKindOrSignatureFailsAsNoSuchMethod) {
    JavaClass echo = java.FindClass(EchoClass);
    struct Case {
        const char* method;
        JavaArgs args;
        JavaType result;
    };
    const Case cases[] = {
        {"sum", {2, 40}, JavaKind::Long},                   // int where long is declared
        {"sum", {int64_t{2}, int64_t{40}}, JavaKind::Long}, // long where int is declared
        {"sum", {2, int64_t{40}}, JavaKind::Int},           // right arguments, wrong result kind
        {"sum", {2}, JavaKind::Long},                       // too few
        {"echo", {nullptr}, JavaKind::Int},                 // null for a primitive
        {"echo", {"x"}, JavaKind::Int},                     // String where int
        {"echo", {true}, JavaKind::Void},                   // a result is dropped only by a void method
        {"next", {}, JavaKind::Int},                        // instance method called as static
        {"missing", {}, JavaKind::Void},
    };
    for (const Case& c : cases)
        JavaError(JavaException::NoSuchMethod, [&] { echo.CallStatic(c.method, c.result, c.args); });
    std::string message = JavaError(JavaException::NoSuchMethod, [&] {
        echo.CallStatic("sum", JavaKind::Long, {2, 40});
    });
    EXPECT_EQ(message, "no static method org.test.Echo.sum(2, 40) returning long");
}

TEST_F(JavaRuntimeTest, UnknownClassesAndInterfacesFailAsClassNotFound) {
    EXPECT_EQ(JavaError(JavaException::ClassNotFound, [&] { java.FindClass("com.nxtoolset.Nope.Nope"); }),
              "com.nxtoolset.Nope.Nope");
    JavaError(JavaException::ClassNotFound, [&] { java.MakeProxy("org.test.NoListener", {}); });
    JavaError(JavaException::IllegalArgument, [&] { java.MakeProxy(EchoClass, {}); });
}

TEST_F(JavaRuntimeTest, AJavaExceptionReachesTheCallerWithClassAndMessage) {
    JavaClass echo = java.FindClass(EchoClass);
    EXPECT_EQ(
        JavaError(JavaException::IllegalState, [&] { echo.CallStatic("fail", JavaKind::Void, {"broken"}); }),
        "broken");
    auto last = java.Journal().back();
    EXPECT_EQ(last.exceptionClass, JavaException::IllegalState);
    EXPECT_EQ(last.exceptionMessage, "broken");
}

TEST_F(JavaRuntimeTest, StaticFieldsReadAndWriteWithTheirDeclaredType) {
    JavaClass echo = java.FindClass(EchoClass);
    EXPECT_EQ(echo.GetStatic("RELEASE", JavaKind::String).AsString(), "14");
    echo.SetStatic("counter", 3);
    EXPECT_EQ(echo.GetStatic("counter", JavaKind::Int).AsInt(), 3);
    JavaError(JavaException::NoSuchField, [&] { echo.GetStatic("counter", JavaKind::Long); });
    JavaError(JavaException::NoSuchField, [&] { echo.SetStatic("counter", int64_t{3}); });
    JavaError(JavaException::NoSuchField, [&] { echo.GetStatic("SDK_INT", JavaKind::Int); });
}

TEST_F(JavaRuntimeTest, InstanceMethodsSeeTheirObject) {
    JavaClass echo = java.FindClass(EchoClass);
    JavaObjectRef object = echo.CallStatic("newEcho", JavaKind::Object).AsObject();
    EXPECT_EQ(java.CallMethod(object, "next", JavaKind::Int).AsInt(), 42);
    JavaError(JavaException::NullPointer, [&] { java.CallMethod(nullptr, "next", JavaKind::Int); });
    JavaError(JavaException::NoSuchMethod, [&] { java.CallMethod(object, "echo", JavaKind::Int, {1}); });
}

TEST_F(JavaRuntimeTest, AnOpenHandleSeesARedefinedClass) {
    JavaClass echo = java.FindClass(EchoClass);
    java.Define(JavaClassDef(EchoClass).Static("sum", {JavaKind::Int, JavaKind::Long}, JavaKind::Long,
                                               [](JavaInvocation&) { return JavaValue(int64_t{-1}); }));
    EXPECT_EQ(echo.CallStatic("sum", JavaKind::Long, {1, int64_t{1}}).AsLong(), -1);
}

TEST_F(JavaRuntimeTest, ProxiesAreCalledBackOnTheJavaThread) {
    std::promise<std::thread::id> calledOn;
    JavaArgs received;
    auto proxy = java.MakeProxy(ListenerInterface, [&](std::string_view method, const JavaArgs& args) {
        EXPECT_EQ(method, "onComplete");
        received = args;
        calledOn.set_value(std::this_thread::get_id());
        return JavaValue();
    });
    EXPECT_EQ(proxy->InterfaceName(), ListenerInterface);
    java.PostToJavaThread([&] { java.CallProxy(proxy, "onComplete", {true}); });
    std::thread::id thread = calledOn.get_future().get();
    java.Thread().WaitUntilIdle();

    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(thread, java.Thread().Id());
    EXPECT_EQ(received, JavaArgs{true});
    auto callback = java.Journal().back();
    EXPECT_EQ(callback.kind, JavaCallRecord::Kind::Callback);
    EXPECT_TRUE(callback.onJavaThread);
    EXPECT_TRUE(callback.attached);
    EXPECT_EQ(callback.thread, thread);
}

TEST_F(JavaRuntimeTest, AProxyAnswersOnlyWhatItsInterfaceDeclares) {
    auto proxy =
        java.MakeProxy(ListenerInterface, [](std::string_view, const JavaArgs&) { return JavaValue(7); });
    EXPECT_EQ(java.CallProxy(proxy, "onValue", {"x"}, JavaKind::Int).AsInt(), 7);
    JavaError(JavaException::NoSuchMethod, [&] { java.CallProxy(proxy, "onComplete", {1}); });
    JavaError(JavaException::NoSuchMethod, [&] { java.CallProxy(proxy, "onCancel", {}); });
    JavaError(JavaException::NullPointer, [&] { java.CallProxy(nullptr, "onComplete", {true}); });
}

TEST_F(JavaRuntimeTest, AnExceptionFromAProxyReachesTheJavaCaller) {
    auto proxy = java.MakeProxy(ListenerInterface, [](std::string_view, const JavaArgs&) -> JavaValue {
        throw std::runtime_error("delegate failed");
    });
    EXPECT_THROW(java.CallProxy(proxy, "onComplete", {false}), std::runtime_error);
    ASSERT_FALSE(java.Journal().empty());
    EXPECT_EQ(java.Journal().back().exceptionMessage, "delegate failed");
}

TEST_F(JavaRuntimeTest, AThreadThatIsNotAttachedIsRefused) {
    EXPECT_THROW(OnWorker([&] { java.FindClass(EchoClass); }), std::logic_error);
    auto refused = java.Journal().back();
    EXPECT_FALSE(refused.attached);
    EXPECT_TRUE(refused.Threw());
    EXPECT_NE(refused.thread, std::this_thread::get_id());
}

TEST_F(JavaRuntimeTest, AttachmentBalancesOffTheMainThreadEvenWhenTheActionThrows) {
    JavaClass echo = java.FindClass(EchoClass);
    bool attachedAfter = OnWorker([&] {
        {
            JavaThreadAttachment attachment(java);
            EXPECT_TRUE(java.IsCurrentThreadAttached());
            EXPECT_EQ(echo.CallStatic("echo", JavaKind::Int, {3}).AsInt(), 3);
        }
        try {
            JavaThreadAttachment attachment(java);
            echo.CallStatic("fail", JavaKind::Void, {"thrown inside"});
        } catch (const JavaException&) {
        }
        return java.IsCurrentThreadAttached();
    });
    EXPECT_FALSE(attachedAfter);
    EXPECT_EQ(java.AttachCount(), 2);
    EXPECT_EQ(java.DetachCount(), 2);
    auto journal = java.Journal();
    EXPECT_TRUE(journal[1].attached);
    EXPECT_NE(journal[1].thread, std::this_thread::get_id());
}

TEST_F(JavaRuntimeTest, NestedAttachmentStaysUntilTheOutermostDetach) {
    OnWorker([&] {
        JavaThreadAttachment outer(java);
        { JavaThreadAttachment inner(java); }
        EXPECT_TRUE(java.IsCurrentThreadAttached());
        return 0;
    });
    EXPECT_EQ(java.AttachCount(), java.DetachCount());
}

TEST_F(JavaRuntimeTest, TheMainAndJavaThreadsAreAlwaysAttached) {
    EXPECT_TRUE(java.IsCurrentThreadAttached());
    { JavaThreadAttachment attachment(java); }
    EXPECT_TRUE(java.IsCurrentThreadAttached());
    std::promise<bool> javaAttached;
    java.PostToJavaThread([&] {
        { JavaThreadAttachment attachment(java); }
        javaAttached.set_value(java.IsCurrentThreadAttached());
    });
    EXPECT_TRUE(javaAttached.get_future().get());
    EXPECT_EQ(java.AttachCount(), java.DetachCount());
}

TEST_F(JavaRuntimeTest, AStrayDetachIsLoggedAndNotCounted) {
    LogCapture log;
    OnWorker([&] {
        java.DetachCurrentThread();
        return 0;
    });
    EXPECT_TRUE(log.Contains("not attached"));
    EXPECT_EQ(java.DetachCount(), 0);
}

TEST_F(JavaRuntimeTest, TheJournalRecordsCallsInTheOrderTheyStarted) {
    java.Thread().SetSynchronous(true);
    auto proxy =
        java.MakeProxy(ListenerInterface, [](std::string_view, const JavaArgs&) { return JavaValue(); });
    java.Define(JavaClassDef("org.test.Notifier")
                    .Static("notify", {JavaType::Object(ListenerInterface)}, JavaKind::Void,
                            [](JavaInvocation& call) {
                                call.java.PostToJavaThread(
                                    [&java = call.java, proxy = call.args[0].AsProxy()] {
                                        java.CallProxy(proxy, "onComplete", {true});
                                    });
                                return JavaValue();
                            }));
    JavaClass notifier = java.FindClass("org.test.Notifier");
    notifier.CallStatic("notify", JavaKind::Void, {proxy});
    java.FindClass(EchoClass).CallStatic("echo", JavaKind::Int, {9});

    std::vector<std::string> lines;
    for (const JavaCallRecord& record : java.Journal())
        lines.push_back(record.ToString());
    const std::vector<std::string> expected = {
        "MakeProxy org.test.Listener -> <proxy org.test.Listener>",
        "FindClass org.test.Notifier -> null",
        "CallStatic org.test.Notifier.notify(<proxy org.test.Listener>) -> null",
        "Callback org.test.Listener.onComplete(true) -> null",
        "FindClass org.test.Echo -> null",
        "CallStatic org.test.Echo.echo(9) -> 9",
    };
    EXPECT_EQ(lines, expected);
    java.ClearJournal();
    EXPECT_TRUE(java.Journal().empty());
}

TEST_F(JavaRuntimeTest, ALongSessionKeepsOnlyTheLatestCalls) {
    JavaClass echo = java.FindClass(EchoClass);
    const int calls = static_cast<int>(JavaRuntime::JournalCapacity) + 5;
    for (int i = 0; i < calls; ++i)
        echo.CallStatic("echo", JavaKind::Int, {i});
    auto journal = java.Journal();
    ASSERT_EQ(journal.size(), JavaRuntime::JournalCapacity);
    EXPECT_EQ(journal.front().args, JavaArgs{5});
    EXPECT_EQ(journal.front().result, JavaValue(5));
    EXPECT_EQ(journal.back().result, JavaValue(calls - 1));
}

} // namespace
