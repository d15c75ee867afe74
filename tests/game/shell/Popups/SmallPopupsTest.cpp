/*
 * Checks the gem reward, free skin, rating and new-mode popups. Their outcomes arrive by different
 * ways: a callback given to Show, static events that the fixture subscribes to, menu requests kept
 * by the base fixture, or a launch recorded in place of opening the store. Tests press twice, or
 * press a second button, to show that an outcome is reported once. The last test slows the panel
 * animation to tell apart the moments when touches return.
 */
#include "game/shell/Popups/SmallPopups.h"

#include "engine/platform/UrlOpener.h"
#include "engine/ui/UiRect.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/shell/Rules/FreeSkin.h"
#include "game/shell/Rules/RateUs.h"
#include "tests/game/shell/Popups/PopupsFixture.h"

namespace {

using Tumblix::FreeSkin;
using Tumblix::FreeSkinPopup;
using Tumblix::Player;
using Tumblix::RateUsPopup;
using Tumblix::ScreenRoute;
using Tumblix::UiGemsReward;
using Tumblix::UiNewMode;

struct SmallPopupsTest : Tumblix::Testing::PopupsFixture {
    std::vector<Orvo::Vector2> gemsAdded;
    int playNewMode = 0;
    std::vector<std::vector<std::string>> launched;

    SmallPopupsTest() {
        UiGemsReward::EventGemsAdded::Subscribe(
            Orvo::Delegate<void(Orvo::Vector2)>(this, &SmallPopupsTest::OnGemsAdded));
        UiNewMode::EventPlayNewMode::Subscribe(Orvo::Delegate<void()>(this, &SmallPopupsTest::OnPlayNewMode));
        // Records the command line instead of starting anything, and returns true so the caller
        // sees a successful launch.
        Orvo::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    ~SmallPopupsTest() override {
        // The launcher and both delegates hold a pointer to this fixture, so they are removed
        // before the popups are destroyed and the final frame runs.
        Orvo::UrlOpener::SetLauncher(nullptr);
        UiGemsReward::EventGemsAdded::Unsubscribe(
            Orvo::Delegate<void(Orvo::Vector2)>(this, &SmallPopupsTest::OnGemsAdded));
        UiNewMode::EventPlayNewMode::Unsubscribe(
            Orvo::Delegate<void()>(this, &SmallPopupsTest::OnPlayNewMode));
        UiGemsReward::Protoform.DestroyInstance();
        FreeSkinPopup::Protoform.DestroyInstance();
        RateUsPopup::Protoform.DestroyInstance();
        UiNewMode::Protoform.DestroyInstance();
        Step();
    }
    void OnGemsAdded(Orvo::Vector2 at) { gemsAdded.push_back(at); }
    void OnPlayNewMode() { ++playNewMode; }
};

TEST_F(SmallPopupsTest, ClaimingGemsStartsTheCountersOnceAndAddsNoGems) {
    UiGemsReward* popup = UiGemsReward::Protoform.Instance();
    ASSERT_NE(popup, nullptr);
    // Kept to compare at the end: claiming only announces the gems, and the balance must not move.
    const int gems = Player::Gems();
    int hides = 0;
    popup->Show(25, "CONGRATULATIONS!", true, [&](std::any) { ++hides; });
    EXPECT_EQ(Text(popup->titleLabel), "CONGRATULATIONS!");
    EXPECT_EQ(Text(popup->rewardText), "x25");
    Run(0.4);
    Press(popup->claimButton);
    Press(popup->claimButton);
    Run(0.5);
    // An ASSERT, because the lines below read the first element. The event carries the popup's own
    // position, taken here from its transform.
    ASSERT_EQ(gemsAdded.size(), 1u);
    const Orvo::Vector3 at = popup->transform().position();
    EXPECT_FLOAT_EQ(gemsAdded[0].x, at.x);
    EXPECT_FLOAT_EQ(gemsAdded[0].y, at.y);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(Player::Gems(), gems) << "the caller grants the gems";
}

TEST_F(SmallPopupsTest, TheFreeSkinIsUnlockedEitherWayAndWornOnlyWhenTaken) {
    FreeSkinPopup* popup = FreeSkinPopup::Protoform.Instance();
    ASSERT_NE(popup, nullptr);
    // Closing must leave this skin on, although the free one becomes unlocked.
    const auto before = Player::CurrentSkin();
    int hides = 0;
    popup->Show([&](std::any) { ++hides; });
    Run(0.4);
    Press(popup->closeButton);
    Run(0.5);
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(Player::IsSkinUnlocked(FreeSkin::freeSkin)) << "closing still unlocks it";
    EXPECT_EQ(Player::CurrentSkin(), before);

    popup->Show([&](std::any) { ++hides; });
    Run(0.4);
    Press(popup->getButton);
    Press(popup->getButton);
    // Taking the skin asks for the customization screen and leaves the popup open, so the hide
    // count stays at 1 from the first half.
    Deliver();
    EXPECT_EQ(Player::CurrentSkin(), FreeSkin::freeSkin);
    EXPECT_EQ(menuRequests, std::vector<ScreenRoute>{ScreenRoute::ToCustomization});
    EXPECT_EQ(hides, 1) << "the scene closes it";
}

TEST_F(SmallPopupsTest, RatingRecordsTheClickOpensTheStoreAndReportsOnce) {
    RateUsPopup* popup = RateUsPopup::Protoform.Instance();
    ASSERT_NE(popup, nullptr);
    std::vector<RateUsPopup::Result> results;
    popup->Show([&](RateUsPopup::Result r) { results.push_back(r); });
    Run(0.4);
    Press(popup->rateButton);
    // The rate button was pressed first, so this press must not turn the result into Close or add
    // another.
    Press(popup->closeButton);
    Run(0.5);
    EXPECT_EQ(results, std::vector<RateUsPopup::Result>{RateUsPopup::Result::Rate});
    EXPECT_TRUE(Modules::General::CustomPrefstore::HasKey(Tumblix::RateUs::ClickVersionKey));
    // The launch is checked only where the opener allows the store address; elsewhere the recorded
    // click and the result are still tested. The address is expected as the last argument of the
    // command.
    if (Orvo::UrlOpener::IsAllowed(Tumblix::RateUs::StoreUrl())) {
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0].back(), Tumblix::RateUs::StoreUrl());
    }

    popup->Show([&](RateUsPopup::Result r) { results.push_back(r); });
    Run(0.4);
    PressBack();
    Run(0.5);
    // The list still holds Rate from the first showing, so only its last entry belongs to the back
    // key.
    EXPECT_EQ(results.back(), RateUsPopup::Result::Close);
}

TEST_F(SmallPopupsTest, NewModePlacesItsIconAndAsksToPlayOnce) {
    UiNewMode* popup = UiNewMode::Protoform.Instance();
    ASSERT_NE(popup, nullptr);
    // Replaces the template's list with one known entry, so the icon's x must become 12. It is
    // read right after Show, before any frame has run.
    popup->modesInfos = {{Tumblix::GameMode::MultiCannon, {12, 34}}};
    popup->Show(Tumblix::GameMode::MultiCannon, nullptr);
    EXPECT_EQ(popup->modeImage.Get()->GetComponent<Orvo::UiRect>()->anchoredPosition().x, 12);
    Run(0.4);
    Press(popup->playNewModeButton);
    Press(popup->playNewModeButton);
    Deliver();
    EXPECT_EQ(playNewMode, 1);
}

} // namespace

// The two variants of the panel pop: the new-mode popup takes touches once its backdrop has faded in, while
// its panel still grows; the rating popup's panel grows at speed 1 whatever the interface speed.
TEST_F(SmallPopupsTest, NewModeTakesTouchesAfterItsBackdropAndRateUsGrowsAtSpeedOne) {
    // At four times the speed, a one-second panel takes 0.25 s if it follows the interface speed
    // and a full second if it doesn't. The base destructor resets the scale.
    Tumblix::GameConfig::SetGuiTimeScale(4.0f);
    // One set of timings shared by both popups, so a difference in their growth comes from the
    // popups themselves.
    auto slowPanel = std::make_shared<Core::UiTweenUnitData>();
    slowPanel->showDuration = 1.0f;
    slowPanel->hideDuration = 0.1f;

    UiNewMode* newMode = UiNewMode::Protoform.Instance();
    ASSERT_NE(newMode, nullptr);
    newMode->data = slowPanel;
    newMode->blurShowDuration = 0.2f; // 0.05 s at four times the speed
    newMode->Show(Tumblix::GameMode::MultiCannon, nullptr);
    // At 0.1 s the backdrop, done after 0.05 s, is in, while the panel is only 0.4 of the way
    // through its second. The next 0.3 s takes it past its end at 0.25 s.
    Run(0.1);
    EXPECT_TRUE(Core::InputTouch::Enable()) << "the backdrop is in";
    EXPECT_LT(newMode->content->transform().localScale().x, 0.99f) << "the panel still grows";
    Run(0.3);
    EXPECT_NEAR(newMode->content->transform().localScale().x, 1.0f, 1e-3f);
    // Closed first, so that the touch state read below belongs to the rating popup.
    newMode->Close();

    RateUsPopup* rate = RateUsPopup::Protoform.Instance();
    ASSERT_NE(rate, nullptr);
    rate->data = slowPanel;
    rate->Show(nullptr);
    // At the interface speed this panel would have finished by 0.25 s, so a scale still below 1
    // shows that it ignores that speed. Unlike the new-mode popup, it keeps touches off until the
    // panel is done, here checked at 1.1 s.
    Run(0.5);
    EXPECT_LT(rate->content->transform().localScale().x, 0.99f) << "half the second at speed 1";
    EXPECT_FALSE(Core::InputTouch::Enable());
    Run(0.6);
    EXPECT_NEAR(rate->content->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(Core::InputTouch::Enable());
}
