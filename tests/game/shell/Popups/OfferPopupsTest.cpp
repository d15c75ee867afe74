/*
 * Checks the offer popups: the super zubbo offer with its free, gem and video choices, and the two
 * bonus-level popups. Remote values, gem balance, connection and advert answers are set through
 * fakes and static game classes, and a test then presses buttons and compares the callback results
 * with the state left behind. Most presses are doubled to show that a choice counts once. The
 * information popup can open over an offer, so it is closed before the next case starts.
 */
#include "game/shell/Popups/OfferPopups.h"

#include "game/shell/Modes/BonusLevelConfig.h"
#include "game/shell/Rules/SuperZubboConfig.h"
#include "game/shell/Ui/UiWaiting.h"
#include "tests/game/shell/Popups/PopupsFixture.h"

namespace {

using Tumblix::BonusLevelCompletedPopup;
using Tumblix::BonusLevelLastChancePopup;
using Tumblix::Player;
using Tumblix::RemoteKeys;
using Tumblix::SuperZubboConfig;
using Tumblix::SuperZubboPopup;
using Tumblix::UiInfo;
using Offer = SuperZubboPopup::HideResult;

struct OfferPopupsTest : Tumblix::Testing::PopupsFixture {
    // Remote values are text, as in the fake's map. They are set before a test body runs, so the
    // first offer already sees a price of 50 and two videos a day.
    OfferPopupsTest() {
        firebase->remote[RemoteKeys::SuperZubboCost] = "50";
        firebase->remote[RemoteKeys::SuperZubboDailyVideoCount] = "2";
    }
    // Also destroys the information and waiting popups, which no test here creates for its own
    // sake but which can appear during a video request.
    ~OfferPopupsTest() override {
        SuperZubboPopup::Protoform.DestroyInstance();
        BonusLevelCompletedPopup::Protoform.DestroyInstance();
        BonusLevelLastChancePopup::Protoform.DestroyInstance();
        UiInfo::Protoform.DestroyInstance();
        Tumblix::Ui::UiWaiting::Protoform.DestroyInstance();
        Step();
    }
    SuperZubboPopup& Zubbo() {
        SuperZubboPopup* p = SuperZubboPopup::Protoform.Instance();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    std::vector<SuperZubboPopup::HideResult> results;
    int backCount = 0;
    // A member function rather than a lambda, because the delegate is built from an object and a
    // method, and the same pair is needed to unsubscribe.
    void CountBack() { ++backCount; }
    // Runs the opening animation too, so callers can press buttons straight away. Results are
    // appended, not cleared, and therefore add up over several offers in one test.
    void ShowZubbo() {
        Zubbo().Show([this](Offer r) { results.push_back(r); });
        Run(0.4);
    }
    // True only when the popup is open and its item is in the state numbered like the given type,
    // so the wrong message fails as well as a missing one.
    bool InfoShown(UiInfo::Type type) {
        UiInfo* info = UiInfo::Protoform.Instance();
        return info && info->IsShown() && info->item.Get() &&
               info->item.Get()->State() == static_cast<int>(type);
    }
};

TEST_F(OfferPopupsTest, TheFirstOfferIsFreeOnlyAndTakingItEndsTheTutorial) {
    ShowZubbo();
    EXPECT_TRUE(Shown(Zubbo().freeButton));
    EXPECT_FALSE(Shown(Zubbo().closeButton)) << "no way to decline the first offer";
    EXPECT_FALSE(Zubbo().defaultButtonsPanel.Get()->activeSelf());
    Press(Zubbo().freeButton);
    Press(Zubbo().freeButton);
    Run(0.5);
    EXPECT_EQ(results, std::vector<Offer>{Offer::GetForFree});
    EXPECT_TRUE(SuperZubboConfig::WasSuperZubboTutorialCompleted());
    // Taking the offer releases only the popup's own lock; the level-finish lock taken before it
    // is still held at this point.
    EXPECT_EQ(ads->locks,
              (std::vector<std::string>{"lock banner_lock_level_finish", "lock banner_lock_super_zubbo_popup",
                                        "unlock banner_lock_super_zubbo_popup"}));

    // The same popup again, now that the tutorial is over: the free button gives way to the close
    // button and the gem price.
    ShowZubbo();
    EXPECT_FALSE(Shown(Zubbo().freeButton));
    EXPECT_TRUE(Shown(Zubbo().closeButton));
    EXPECT_EQ(Text(Zubbo().gemsPriceLabel), "50");
}

TEST_F(OfferPopupsTest, GemsAreChargedOnceAndOnlyWhenThereAreEnough) {
    // Without this the popup would show the free first offer instead of the paid buttons.
    SuperZubboConfig::SetWasSuperZubboTutorialCompleted(true);
    // Empties the purse first, so the balance is exactly 30 whatever the player starts with.
    Player::TryRemoveGems(Player::Gems(), Tumblix::GameAnalytics::SpentGemsTarget::DevMenu);
    Player::AddGems(30, Tumblix::GameAnalytics::GemsEarningSource::DevMenu, Tumblix::GameMode::Classic, 0);
    ShowZubbo();
    Press(Zubbo().getForGemsButton);
    Run(0.5);
    EXPECT_TRUE(results.empty()) << "not enough gems: nothing changes";
    EXPECT_EQ(Player::Gems(), 30);

    // The refused press left the offer open, so it is used again without another Show. 130 gems
    // minus one charge of 50 leaves 80; a second charge would leave 30.
    Player::AddGems(100, Tumblix::GameAnalytics::GemsEarningSource::DevMenu, Tumblix::GameMode::Classic, 0);
    Press(Zubbo().getForGemsButton);
    Press(Zubbo().getForGemsButton);
    Run(0.5);
    EXPECT_EQ(results, std::vector<Offer>{Offer::GetForGems});
    EXPECT_EQ(Player::Gems(), 80) << "charged once for two presses";
}

TEST_F(OfferPopupsTest, VideoResultsGrantHideOrInformAndTheOfferStaysOpenOtherwise) {
    SuperZubboConfig::SetWasSuperZubboTutorialCompleted(true);
    struct Row {
        const char* name;
        bool online;
        // Empty for the offline row, where the test has no advert request to answer.
        std::optional<Answer> answer;
        std::optional<UiInfo::Type> info;
        bool granted;
    };
    // The granting row must come last: results and the daily count carry over between rows, and
    // the rows before it expect both to be empty.
    const Row rows[] = {{"skipped", true, Answer::Skip, {}, false},
                        {"no advert", true, Answer::NotAvailable, UiInfo::Type::NoAds, false},
                        {"offline", false, {}, UiInfo::Type::NoInternet, false},
                        {"viewed", true, Answer::Success, {}, true}};
    ads->available[AdModule::RewardedVideo] = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShowZubbo();
        ASSERT_TRUE(Zubbo().videoButtonRoot.Get()->activeSelf());
        // Set after the offer is on screen, so it is the press that meets the missing connection.
        SetOnline(row.online);
        Press(Zubbo().getForVideoButton);
        Press(Zubbo().getForVideoButton);
        Run(0.1);
        if (row.answer) {
            ASSERT_EQ(ads->shows.size(), 1u) << "one request for two presses";
            ads->Answer(*row.answer);
        }
        Run(1.0);
        // Restored here so that a row's offline state doesn't reach the next one.
        SetOnline(true);
        if (row.info) {
            EXPECT_TRUE(InfoShown(*row.info)) << "the information opens over the offer";
            Press(UiInfo::Protoform.Instance()->button);
            Run(0.5);
        }
        EXPECT_EQ(SuperZubboConfig::TodayCount(), row.granted ? 1 : 0);
        EXPECT_EQ(results, row.granted ? std::vector<Offer>{Offer::GetForVideo} : std::vector<Offer>{});
        EXPECT_EQ(Zubbo().IsShown(), !row.granted) << "the offer stays open unless the reward hides it";
    }

    // The day's allowance used up, or no video in the advert layer: no video offer.
    SuperZubboConfig::GetForVideo();
    ShowZubbo();
    EXPECT_FALSE(Zubbo().videoButtonRoot.Get()->activeSelf());
    Zubbo().Close();
    // Raising the limit to 5 leaves allowance to spare, so the missing advert is the only reason
    // left for hiding the video button.
    firebase->remote[RemoteKeys::SuperZubboDailyVideoCount] = "5";
    ads->available[AdModule::RewardedVideo] = false;
    ShowZubbo();
    EXPECT_FALSE(Zubbo().videoButtonRoot.Get()->activeSelf());
}

TEST_F(OfferPopupsTest, BonusPopupsShowTheirCountsAndReportOnce) {
    BonusLevelLastChancePopup* last = BonusLevelLastChancePopup::Protoform.Instance();
    ASSERT_NE(last, nullptr);
    // Read before Show, so the label must be filled in when the instance is made.
    EXPECT_EQ(Text(last->projectilesLabel),
              "+" + std::to_string(Tumblix::BonusLevelConfig::AddedProjectilesForLastChance()));
    std::vector<bool> answers;
    last->Show([&](bool watched) { answers.push_back(watched); });
    Run(0.4);
    // Declining reports false, and the back key that follows must not report again.
    Press(last->closeButton);
    PressBack();
    Run(0.5);
    ads->available[AdModule::RewardedVideo] = true;
    last->Show([&](bool watched) { answers.push_back(watched); });
    Run(0.4);
    Press(last->getForVideoButton);
    ads->Answer(Answer::Success);
    Run(1.0);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    BonusLevelCompletedPopup* done = BonusLevelCompletedPopup::Protoform.Instance();
    ASSERT_NE(done, nullptr);
    BonusLevelCompletedPopup::EventBack::Subscribe(Orvo::Delegate<void()>(this, &OfferPopupsTest::CountBack));
    done->Show(12, nullptr);
    EXPECT_EQ(Text(done->collectedGemsLabel), "x12");
    Run(0.4);
    PressBack();
    Press(done->mainMenuButton);
    Press(done->mainMenuButton);
    // Must come before the unsubscribe, so that the event finds the counter still attached. The
    // delegate holds a pointer to this fixture and can't stay subscribed after the test.
    Deliver();
    BonusLevelCompletedPopup::EventBack::Unsubscribe(
        Orvo::Delegate<void()>(this, &OfferPopupsTest::CountBack));
    EXPECT_EQ(backCount, 1);
    EXPECT_TRUE(done->IsShown()) << "left only through its menu button";
}

} // namespace
