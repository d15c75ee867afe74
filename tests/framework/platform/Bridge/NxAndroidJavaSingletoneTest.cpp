/*
 * Checks the static-call facade that binds a C++ type to a Java class and converts arguments and
 * results. Each test defines the Java classes it needs in the fixture's VM, and the facade opens
 * its class by a name built from the C++ type or registered beforehand. The template argument of
 * CallStatic selects the expected Java result kind, which is part of finding the method. Journal
 * records and attach counts then show which lookups were made and on what terms a thread called.
 */
#include "framework/platform/Bridge/NxAndroidJavaSingletone.h"

#include "platform/desktop/android/JavaException.h"
#include "tests/framework/platform/PlatformFixture.h"

#include <gtest/gtest.h>

using namespace Modules::General;
using Modules::General::Testing::PlatformFixture;
using Orvo::JavaCallRecord;
using Orvo::JavaKind;
using Orvo::JavaValue;

namespace Probes {
// These empty types serve as template arguments that give each facade its own class binding.
// NxProbe's own name becomes part of the Java name, while RenamedProbe and PackagedProbe get
// registered names and MissingProbe has no Java class at all.
struct NxProbe {};
struct RenamedProbe {};
struct PackagedProbe {};
struct MissingProbe {};
} // namespace Probes

namespace {

// A Java class whose methods answer with fixed values and remember the arguments they got.
Orvo::JavaClassDef ProbeClass(std::string name, std::vector<Orvo::JavaArgs>* received) {
    // The signatures matter as much as the bodies. ProbeInt takes a Long but returns an Int, so
    // both an argument of the wrong width and a wrong result kind can be tried against this class.
    Orvo::JavaClassDef probe(std::move(name));
    probe.Static("ProbeBool", {}, JavaKind::Boolean, [](Orvo::JavaInvocation&) { return JavaValue(true); })
        .Static(
            "ProbeInt", {JavaKind::Long}, JavaKind::Int,
            [](Orvo::JavaInvocation& call) { return JavaValue(static_cast<int32_t>(call.args[0].AsLong())); })
        .Static("ProbeText", {JavaKind::String, JavaKind::Boolean}, JavaKind::String,
                [](Orvo::JavaInvocation& call) {
                    // The boolean picks the suffix, so {"go", true} gives "go!" and shows that
                    // both arguments arrived in order.
                    return JavaValue(call.args[0].AsString() + (call.args[1].AsBool() ? "!" : "?"));
                })
        .Static("ProbeNullText", {}, JavaKind::String,
                [](Orvo::JavaInvocation&) { return JavaValue(nullptr); })
        .Static("ProbeVoid", {}, JavaKind::Void, [received](Orvo::JavaInvocation& call) {
            // Writes through the caller's pointer, so that vector has to live as long as ProbeVoid
            // can be called.
            received->push_back(call.args);
            return JavaValue();
        });
    return probe;
}

struct BridgeCallTest : PlatformFixture {
    std::vector<Orvo::JavaArgs> received;
};

} // namespace

TEST_F(BridgeCallTest, AnUnregisteredFacadeOpensTheClassNamedTwiceAfterItsTypeOnceAndCallsByResultKind) {
    java.Define(ProbeClass("com.nxtoolset.NxProbe.NxProbe", &received));
    using Probe = NxAndroidJavaSingletone<Probes::NxProbe>;

    EXPECT_TRUE(Probe::CallStatic<bool>("ProbeBool"));
    // The argument must be an int64_t to match the declared Long. A plain 41 is boxed as an Int
    // and finds no method, as the error cases in a later test show.
    EXPECT_EQ(Probe::CallStatic<int>("ProbeInt", {int64_t{41}}), 41);
    EXPECT_EQ(Probe::CallStatic<std::string>("ProbeText", {"go", true}), "go!");
    // A null Java String comes back as an empty std::string, so a caller cannot tell the two
    // apart.
    EXPECT_EQ(Probe::CallStatic<std::string>("ProbeNullText"), "");
    Probe::CallStatic("ProbeVoid");

    EXPECT_EQ(Probe::Instance().Name(), "com.nxtoolset.NxProbe.NxProbe");
    EXPECT_EQ(Calls(JavaCallRecord::Kind::FindClass).size(), 1u); // the handle is kept
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].empty()); // an argument-less call sends an empty list
}

TEST_F(BridgeCallTest, ARegisteredNameWithoutPackageServesAsBoth) {
    java.Define(ProbeClass("com.nxtoolset.NxNetworkReachability.NxNetworkReachability", &received));
    java.Define(ProbeClass("com.nxtoolset.Pkg.Cls", &received));
    // Names are registered before the first Instance call, which is what opens the class.
    NxAndroidJavaSingletone<Probes::RenamedProbe>::RegisterClassName("NxNetworkReachability");
    // The class name comes first and the package second, the reverse of their order in
    // "com.nxtoolset.Pkg.Cls".
    NxAndroidJavaSingletone<Probes::PackagedProbe>::RegisterClassName("Cls", "Pkg");

    EXPECT_EQ(NxAndroidJavaSingletone<Probes::RenamedProbe>::Instance().Name(),
              "com.nxtoolset.NxNetworkReachability.NxNetworkReachability");
    EXPECT_EQ(NxAndroidJavaSingletone<Probes::PackagedProbe>::Instance().Name(), "com.nxtoolset.Pkg.Cls");
}

TEST_F(BridgeCallTest, JavaErrorsReachTheCallerUnchanged) {
    java.Define(ProbeClass("com.nxtoolset.NxProbe.NxProbe", &received));
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* exceptionClass;
    };
    // The last three cases use methods by name and signature on a class that exists. ProbeBool is
    // there, but asking for an int result makes it a different signature, so it fails just like an
    // unknown name.
    const Case cases[] = {
        {"missing class", [] { NxAndroidJavaSingletone<Probes::MissingProbe>::CallStatic("Anything"); },
         Orvo::JavaException::ClassNotFound},
        {"missing method", [] { NxAndroidJavaSingletone<Probes::NxProbe>::CallStatic("NoSuch"); },
         Orvo::JavaException::NoSuchMethod},
        {"int where a long is taken",
         [] { NxAndroidJavaSingletone<Probes::NxProbe>::CallStatic<int>("ProbeInt", {41}); },
         Orvo::JavaException::NoSuchMethod},
        {"wrong result kind", [] { NxAndroidJavaSingletone<Probes::NxProbe>::CallStatic<int>("ProbeBool"); },
         Orvo::JavaException::NoSuchMethod},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only when the call returned normally, so a case that stops throwing fails
            // the test instead of passing unnoticed.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Orvo::JavaException& error) {
            EXPECT_EQ(error.ClassName(), c.exceptionClass) << c.what;
        }
    }
}

TEST_F(BridgeCallTest, CallsOffTheMainThreadAttachAndDetachInBalanceAlsoWhenJavaThrows) {
    java.Define(ProbeClass("com.nxtoolset.NxProbe.NxProbe", &received));
    using Probe = NxAndroidJavaSingletone<Probes::NxProbe>;
    Probe::CallStatic("ProbeVoid"); // on the main thread: no attachment
    EXPECT_EQ(java.AttachCount(), 0);
    // The loop at the end expects every journal record to be attached, so the main thread's
    // ProbeVoid call has to be removed first.
    java.ClearJournal();

    bool threw = false;
    // Starts as true, so the check below can pass only if the worker got as far as overwriting it.
    bool attachedAfter = true;
    OnWorker([&] {
        Probe::CallStatic<bool>("ProbeBool");
        try {
            // Must be caught on the worker itself, since an exception leaving a std::thread
            // function ends the process.
            Probe::CallStatic("NoSuch");
        } catch (const Orvo::JavaException&) {
            threw = true;
        }
        // Asked on the worker because attachment belongs to the current thread. It comes after the
        // throwing call, so a detach skipped by the exception would show here.
        attachedAfter = java.IsCurrentThreadAttached();
    });
    EXPECT_TRUE(threw);
    EXPECT_FALSE(attachedAfter);
    EXPECT_GT(java.AttachCount(), 0);
    // Equal totals cover the successful and the throwing call together, and the check above rules
    // out that both are zero.
    EXPECT_EQ(java.AttachCount(), java.DetachCount());
    for (const JavaCallRecord& record : java.Journal())
        EXPECT_TRUE(record.attached) << record.ToString();
}
