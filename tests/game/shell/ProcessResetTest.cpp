/*
 * Checks that one call of ResetProcessState brings a process back to its starting state. Each
 * value is first moved off its default, because a check against the default would otherwise pass
 * without any reset. The stored preferences are wiped separately, so the balance read afterwards
 * comes from an empty store.
 */
#include "tests/support/ProcessReset.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "framework/core/Utils/CustomGUI.h"
#include "game/runtime/Events/GlobalEvent.h"
#include "game/shell/Player/Player.h"
#include "platform/desktop/sdk/AdMediationStandIn.h"
#include "tests/game/shell/ShellFixture.h"

#include <gtest/gtest.h>

namespace {

using Tumblix::Player;

struct ProcessResetTest : Tumblix::Testing::ShellFixture {};

// Singletons of every layer made and changed, then one reset: each is made afresh on its next use, and the
// global events raised before it are dropped, not delivered.
TEST_F(ProcessResetTest, EverySingletonIsFreshAfterOneReset) {
    Modules::General::SharedBehaviour* shared = Modules::General::SharedBehaviour::Instance();
    ASSERT_NE(shared, nullptr);
    Orvo::AdMediationStandIn::Instance().configuration.countryCode = "US";
    Modules::General::CustomGUI::needShowDebugGui = true;
    Player::AddGems(5, Tumblix::GameAnalytics::GemsEarningSource::StartingGift, Tumblix::GameMode::None, 0);
    // A new record starts with 20 gems, so 5 more make 25; the last check expects 20 again.
    ASSERT_EQ(Player::Gems(), 25);
    int delivered = 0;
    Player::EventChangeGems::Action onGems = [&](int) { ++delivered; };
    Player::EventChangeGems::Subscribe(onGems);
    // Nothing has called Deliver since the gems were added, so the change still waits in the
    // queue. Without it, the check for zero deliveries below would prove nothing.
    ASSERT_GT(Core::NotifierEvents::PendingCount(), 0u);

    Orvo::Prefs::DeleteAll(); // what a new install would find
    Orvo::Testing::ResetProcessState();

    EXPECT_EQ(Core::NotifierEvents::PendingCount(), 0u);
    Deliver();
    EXPECT_EQ(delivered, 0) << "raised before the reset";
    EXPECT_EQ(Modules::General::SharedBehaviour::InstanceIfExist(), nullptr) << "the old one is forgotten";
    Modules::General::SharedBehaviour* again = Modules::General::SharedBehaviour::Instance();
    EXPECT_NE(again, nullptr);
    EXPECT_NE(again, shared);
    EXPECT_EQ(Orvo::AdMediationStandIn::Instance().configuration.countryCode, "DE");
    EXPECT_FALSE(Modules::General::CustomGUI::needShowDebugGui);
    EXPECT_EQ(Player::Gems(), 20) << "the record is read again from the (empty) store";
}

} // namespace
