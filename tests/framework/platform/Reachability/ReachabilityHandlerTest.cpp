#include "framework/platform/Reachability/ReachabilityHandler.h"

#include "framework/platform/Reachability/ReachabilityAndroid.h"
#include "platform/desktop/android/NxToolsetDesktop.h"
#include "tests/framework/platform/PlatformFixture.h"

#include <gtest/gtest.h>

using namespace Modules::General;
using Modules::General::Testing::PlatformFixture;
using Modules::General::Testing::Received;

namespace {

struct ReachabilityHandlerTest : PlatformFixture {
    Received<NetworkStatus> changes;
    // What the holder said its status was when each event ran.
    Received<NetworkStatus> storedDuringEvent;
    ReachabilityHandler::StatusChanged handler{[this](NetworkStatus status) {
        changes.Add(status);
        storedDuringEvent.Add(ReachabilityHandler::Instance().NetworkStatus());
    }};

    void Native(int status) {
        library.SetNetworkStatus(status);
        Drain();
    }
};

} // namespace

TEST_F(ReachabilityHandlerTest, TheStatusReadAtConstructionRaisesNothingAndNativeChangesRaiseOnlyOnChange) {
    library.SetNetworkStatus(Orvo::NxToolsetDesktop::ReachableViaWwan);
    ReachabilityHandler& holder = ReachabilityHandler::Instance();
    EXPECT_EQ(holder.NetworkStatus(), NetworkStatus::ReachableViaWwan);
    EXPECT_EQ(StaticCalls(ReachabilityAndroid::MethodInit).size(), 1u);
    EXPECT_EQ(Calls(Orvo::JavaCallRecord::Kind::FindClass).at(0).className,
              "com.nxtoolset.NxNetworkReachability.NxNetworkReachability");
    holder.AddNetworkReachabilityStatusChanged(handler);
    Drain();
    EXPECT_TRUE(changes.Values().empty());

    Native(Orvo::NxToolsetDesktop::NotReachable);
    holder.SetNetworkStatus(NetworkStatus::NotReachable); // the same again
    Native(Orvo::NxToolsetDesktop::ReachableViaWiFi);
    EXPECT_EQ(changes.Values(),
              (std::vector<NetworkStatus>{NetworkStatus::NotReachable, NetworkStatus::ReachableViaWiFi}));
    EXPECT_EQ(storedDuringEvent.Values(), changes.Values()); // stored before the event
    for (std::thread::id thread : changes.Threads())
        EXPECT_EQ(thread, java.Thread().Id()); // subscribers run on the Java thread
    EXPECT_EQ(holder.NetworkStatus(), NetworkStatus::ReachableViaWiFi);
}

TEST_F(ReachabilityHandlerTest, ALateSubscriberMissesEarlierChangesAndRemovingAStrangerChangesNothing) {
    ReachabilityHandler& holder = ReachabilityHandler::Instance();
    Native(Orvo::NxToolsetDesktop::NotReachable);
    holder.AddNetworkReachabilityStatusChanged(handler);
    holder.RemoveNetworkReachabilityStatusChanged(ReachabilityHandler::StatusChanged([](NetworkStatus) {}));
    EXPECT_TRUE(changes.Values().empty());
    Native(Orvo::NxToolsetDesktop::ReachableViaWwan);
    EXPECT_EQ(changes.Values(), std::vector<NetworkStatus>{NetworkStatus::ReachableViaWwan});
    holder.RemoveNetworkReachabilityStatusChanged(handler);
    Native(Orvo::NxToolsetDesktop::NotReachable);
    EXPECT_EQ(changes.Values().size(), 1u);
}

TEST_F(ReachabilityHandlerTest, AnOutOfRangeNativeValueIsStoredAndPassedOnUnchanged) {
    ReachabilityHandler& holder = ReachabilityHandler::Instance();
    holder.AddNetworkReachabilityStatusChanged(handler);
    Native(7);
    EXPECT_EQ(static_cast<int>(holder.NetworkStatus()), 7);
    ASSERT_EQ(changes.Values().size(), 1u);
    EXPECT_EQ(static_cast<int>(changes.Values()[0]), 7);
}
