/*
 * Puts a multicast delegate in place of the native visibility event and checks how
 * NxApplicationStateRegister connects to it. The register hooks the event once, when both a hook
 * function and a first subscriber exist, whichever comes first. The native flag means visible
 * while subscribers receive background, so the value is inverted on the way.
 */
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

#include <string>

using namespace Modules::General;

namespace {

struct FakeNative {
    int hooks = 0;
    Orvo::MulticastDelegate<bool> visibility;
};

class NxApplicationStateRegisterTest : public ::testing::Test {
    Orvo::Testing::FreshProcessState fresh;

protected:
    void SetUp() override {
        // Counts each hook request and keeps the handler, so a test can raise the native event
        // through native.visibility.
        NxApplicationStateRegister::SetVisibilityHook([this](Orvo::Delegate<void(bool)> h) {
            ++native.hooks;
            native.visibility.Add(h);
        });
    }
    FakeNative native;
};

TEST_F(NxApplicationStateRegisterTest, HooksTheNativeEventOnceOnTheFirstSubscriberAndKeepsIt) {
    EXPECT_EQ(native.hooks, 0);
    std::string got;
    NxApplicationStateRegister::Handler a([&](bool bg) { got += bg ? "a:bg " : "a:fg "; });
    NxApplicationStateRegister::Handler b([&](bool bg) { got += bg ? "b:bg " : "b:fg "; });
    NxApplicationStateRegister::AddOnApplicationEnteredBackground(a);
    NxApplicationStateRegister::AddOnApplicationEnteredBackground(b);
    EXPECT_EQ(native.hooks, 1);
    // Visible false reaches both subscribers as background true, in the order they subscribed:
    // "a:bg b:bg ".
    native.visibility.Invoke(false); // hidden
    native.visibility.Invoke(true);  // visible
    EXPECT_EQ(got, "a:bg b:bg a:fg b:fg ");
    NxApplicationStateRegister::RemoveOnApplicationEnteredBackground(a);
    NxApplicationStateRegister::RemoveOnApplicationEnteredBackground(b);
    NxApplicationStateRegister::AddOnApplicationEnteredBackground(a);
    // Removing both subscribers does not undo the hook, so subscribing again must not ask for a
    // second one.
    EXPECT_EQ(native.hooks, 1);
    EXPECT_TRUE(NxApplicationStateRegister::IsInitialized());
}

TEST_F(NxApplicationStateRegisterTest, ASubscriberBeforeTheHookIsHookedWhenTheHookArrives) {
    Orvo::Testing::ResetProcessState(); // without the hook SetUp gave
    int calls = 0;
    NxApplicationStateRegister::AddOnApplicationEnteredBackground(
        NxApplicationStateRegister::Handler([&](bool) { ++calls; }));
    EXPECT_FALSE(NxApplicationStateRegister::IsInitialized());
    NxApplicationStateRegister::SetVisibilityHook([this](Orvo::Delegate<void(bool)> h) {
        ++native.hooks;
        native.visibility.Add(h);
    });
    // The subscriber came before the hook, yet it receives this event exactly once.
    native.visibility.Invoke(false);
    EXPECT_EQ(native.hooks, 1);
    EXPECT_EQ(calls, 1);
}

} // namespace
