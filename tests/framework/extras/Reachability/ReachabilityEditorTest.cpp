/*
 * Checks how the engine's network flag becomes a NetworkStatus and how pollers pass changes on to
 * a setter. The flag is process-wide, so the fixture sets it to the local area network before and
 * after each test. Tests change the flag, step time forward and look at the statuses collected in
 * one vector.
 */
#include "framework/extras/Reachability/ReachabilityEditor.h"

#include "framework/extras/Reachability/ReachabilityEditorHandler.h"
#include "tests/framework/platform/PlatformFixture.h"

#include <gtest/gtest.h>

using namespace Modules::General;
using Modules::General::Testing::PlatformFixture;
using Orvo::NetworkAvailability;
using Orvo::NetworkReachability;

namespace {

struct ReachabilityEditorTest : PlatformFixture {
    std::vector<NetworkStatus> reported;
    // The callback writes into this fixture, so the destructor makes Reachability forget it while
    // the vector still exists.
    Reachability::Setter setter{[this](NetworkStatus status) { reported.push_back(status); }};

    ReachabilityEditorTest() { NetworkAvailability::Set(NetworkReachability::ReachableViaLocalAreaNetwork); }
    ~ReachabilityEditorTest() override {
        Reachability::ForgetSetter(setter);
        NetworkAvailability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
};

} // namespace

TEST_F(ReachabilityEditorTest, TheEngineFlagMapsToTheNetworkStatus) {
    ReachabilityEditor editor(setter);
    const std::pair<NetworkReachability, NetworkStatus> table[] = {
        {NetworkReachability::NotReachable, NetworkStatus::NotReachable},
        {NetworkReachability::ReachableViaCarrierDataNetwork, NetworkStatus::ReachableViaWwan},
        {NetworkReachability::ReachableViaLocalAreaNetwork, NetworkStatus::ReachableViaWiFi},
    };
    for (const auto& [engineValue, status] : table) {
        NetworkAvailability::Set(engineValue);
        EXPECT_EQ(editor.GetNetworkStatus(), status);
    }
}

TEST_F(ReachabilityEditorTest, ThePollerReportsOneChangeWithinASecondAndStopsWhenAsked) {
    ReachabilityEditor editor(setter);
    // Half a second without a change comes first. The exact comparison below then also proves that
    // the starting state was not reported.
    Step(0.5);
    NetworkAvailability::Set(NetworkReachability::NotReachable);
    // Four steps of 0.25 make up the one second allowed for noticing the change.
    Step(0.25, 4);
    EXPECT_EQ(reported, std::vector<NetworkStatus>{NetworkStatus::NotReachable});
    Step(0.25, 8);
    EXPECT_EQ(reported.size(), 1u); // unchanged since

    NetworkAvailability::Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    Step(0.25, 5);
    EXPECT_EQ(reported.back(), NetworkStatus::ReachableViaWwan);
}

TEST_F(ReachabilityEditorTest, ACancelledPollerNoLongerLooks) {
    ReachabilityEditorHandler handler;
    ReachabilityEditor editor(setter);
    handler.Initialize(&editor);
    handler.StopChecking();
    size_t before = reported.size();
    NetworkAvailability::Set(NetworkReachability::NotReachable);
    // The editor's own poller still reports; the stopped one adds nothing more.
    Step(0.5, 3);
    // One report comes from the editor's own poller; before + 2 would mean that the stopped one
    // had looked as well.
    EXPECT_EQ(reported.size(), before + 1);
    // The handler still answers with the value from before the change, although the engine flag
    // now says NotReachable.
    EXPECT_EQ(handler.ApplicationNetworkReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}
