/*
 * Starts the main scene with one transfer record after another and checks which screen opens,
 * where leaving it leads and which scene is asked for next. The fixture puts a MainScene on an
 * engine object, and an observer on ShellScenes collects the scene switches in `switches`. A test
 * hands its record to Start, which runs the scene's Init routine for a few frames, then reads the
 * screens through their shared Protoforms and clicks its way out. The stored gift date is part of
 * that shared state: a test that wants the gift has to delete or move the date before Start.
 */
#include "game/shell/Scenes/MainScene.h"

#include "game/level/LevelTypes.h"
#include "game/shell/Analytics/Days.h"
#include "game/shell/Popups/SmallPopups.h"
#include "game/shell/Rules/DailyRewards.h"
#include "game/shell/Rules/LuckySpin.h"
#include "game/shell/Rules/TutorialManager.h"
#include "game/shell/Scenes/ShellScenes.h"
#include "game/shell/Screens/DailyRewardScreens.h"
#include "game/shell/Screens/LuckySpinScreen.h"
#include "game/shell/Screens/SkinsScreen.h"
#include "game/shell/Screens/UiLevelSelection.h"
#include "game/shell/Screens/UiSettings.h"
#include "tests/game/shell/Screens/ScreensFixture.h"
#include "tests/support/ProcessReset.h"

namespace {

using Tumblix::GameMode;
using Tumblix::MainScene;
using Tumblix::ScreenRoute;

// One scene change as the observer received it. The shared pointer keeps the record alive, so a
// test can still cast and read it at its end.
struct Switch {
    std::string path;
    std::shared_ptr<Core::ITransfer> data;
};

struct MainSceneTest : Tumblix::Testing::ScreensFixture {
    std::vector<Switch> switches;
    MainScene* scene = nullptr;

    MainSceneTest() {
        Tumblix::Level::RegisterLevelTypes();
        // The observer captures this fixture, so the destructor has to clear it: a later scene
        // change would otherwise write into a destroyed vector.
        Tumblix::ShellScenes::observer = [this](const std::string& path,
                                                const std::shared_ptr<Core::ITransfer>& data, bool) {
            switches.push_back({path, data});
        };
        Orvo::SceneObject& root = engine.CreateObject("MainScene");
        scene = &root.AddComponent<MainScene>();
        // The two paths differ so that `switches[0].path` tells a return to a level from the start
        // of a bonus level.
        scene->levelScene = {"Scenes/Level"};
        scene->bonusLevelScene = {"Scenes/BonusLevel"};
        scene->transitionLink = "Ui/TransitionWhite";
        // The gift is not due unless a test says so.
        Modules::General::CustomPrefstore::SetDateTime(MainScene::LastGemsTakenDateKey, now);
    }
    // The Protoforms are static, so a screen left standing here would still be there for the next
    // test of the process, and IsShown could report it.
    ~MainSceneTest() override {
        Tumblix::ShellScenes::observer = nullptr;
        Tumblix::UiMainMenu::Protoform.DestroyInstance();
        Tumblix::UiSettings::Protoform.DestroyInstance();
        Tumblix::UiCalendar::Protoform.DestroyInstance();
        Tumblix::LuckySpinScreen::Protoform.DestroyInstance();
        Tumblix::UiLevelSelection::Protoform.DestroyInstance();
        Tumblix::Skin::SkinsScreen::Protoform.DestroyInstance();
        Tumblix::UiGemsReward::Protoform.DestroyInstance();
    }

    // Three frames of 0.02 s let the routine reach its first screen. That is 0.06 s in all, well
    // short of the half second the gem gift waits, so a test can still look at the menu without
    // the gift.
    void Start(std::shared_ptr<Core::ITransfer> data) {
        scene->StartRoutine(scene->Init(std::move(data)));
        Step(0.02, 3);
    }
    // HasInstance is asked first because Instance() is also how tests bring a screen up; a mere
    // question must not do that. A hidden screen may still exist, hence the check of activeSelf.
    template <class T>
    static bool IsShown(T& protoform) {
        return protoform.HasInstance() && protoform.Instance()->sceneObject().activeSelf();
    }
    bool MenuShown() { return IsShown(Tumblix::UiMainMenu::Protoform); }
};

TEST_F(MainSceneTest, EachRouteOpensItsScreenAndLeavingItShowsTheMainMenu) {
    struct Case {
        ScreenRoute route;
        std::function<bool()> shown;
        std::function<void(MainSceneTest&)> leave;
    };
    // Each case pairs a route with the test for its screen and the click that leaves it. `leave`
    // reaches the screen through Instance(), so it may run only once `shown` has been asserted.
    const Case cases[] = {
        {ScreenRoute::ToSettings, [] { return IsShown(Tumblix::UiSettings::Protoform); },
         [](MainSceneTest& t) {
             t.Click(Tumblix::UiSettings::Protoform.Instance()->sceneObject(), "Safe/Panel/Close");
         }},
        {ScreenRoute::ToDailyReward, [] { return IsShown(Tumblix::UiCalendar::Protoform); },
         [](MainSceneTest& t) {
             t.Click(Tumblix::UiCalendar::Protoform.Instance()->sceneObject(), "Safe/Close");
         }},
        {ScreenRoute::ToCustomization, [] { return IsShown(Tumblix::Skin::SkinsScreen::Protoform); },
         [](MainSceneTest& t) {
             t.Click(Tumblix::Skin::SkinsScreen::Protoform.Instance()->sceneObject(), "Safe/Back");
         }},
        {ScreenRoute::ToMode, [] { return IsShown(Tumblix::UiLevelSelection::Protoform); },
         [](MainSceneTest& t) {
             t.Click(Tumblix::UiLevelSelection::Protoform.Instance()->sceneObject(), "Safe/Back");
         }},
        // From a bonus level: no level to go back to, so leaving hides the wheel.
        {ScreenRoute::ToLuckySpin, [] { return IsShown(Tumblix::LuckySpinScreen::Protoform); },
         [](MainSceneTest& t) {
             t.Click(Tumblix::LuckySpinScreen::Protoform.Instance()->sceneObject(), "Safe/Back");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.route));
        // All the cases run on the same scene component, one Init routine after the other, so each
        // must leave the scene fit for the next.
        Start(std::make_shared<Tumblix::LoadMainSceneScreen>(c.route));
        ASSERT_TRUE(c.shown());
        EXPECT_FALSE(MenuShown());
        c.leave(*this);
        Step(0.02, 3);
        EXPECT_FALSE(c.shown());
        ASSERT_TRUE(MenuShown()) << "every secondary screen returns to the main menu";
        // The menu is closed before the next case, whose check that no menu is shown would
        // otherwise fail on this one.
        Tumblix::UiMainMenu::Protoform.Instance()->Close();
        Step();
    }
    // All five routes stay inside the main scene, the wheel's included, since its record names no
    // level.
    EXPECT_TRUE(switches.empty());
}

TEST_F(MainSceneTest, TheMainMenusResultPicksTheNextRoute) {
    // The record carries MultiCannon and the menu's result Ricochet, so the mode checked at the
    // end can only have come from the result.
    Start(std::make_shared<Tumblix::ShowUnlockedMode>(GameMode::MultiCannon));
    ASSERT_TRUE(MenuShown());
    Tumblix::UiMainMenu::Protoform.Instance()->Hide({ScreenRoute::ToMode, GameMode::Ricochet});
    Step();
    ASSERT_TRUE(IsShown(Tumblix::UiLevelSelection::Protoform));
    EXPECT_EQ(Tumblix::UiLevelSelection::Protoform.Instance()->CurrentMode(), GameMode::Ricochet);
}

TEST_F(MainSceneTest, LeavingTheWheelAfterALevelGoesBackToThatLevel) {
    Start(std::make_shared<Tumblix::LevelLuckySpinTransfer>(GameMode::Classic, 7));
    ASSERT_TRUE(IsShown(Tumblix::LuckySpinScreen::Protoform));
    Click(Tumblix::LuckySpinScreen::Protoform.Instance()->sceneObject(), "Safe/Back");
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].path, "Scenes/Level");
    // The lucky-spin record itself, so the level scene brings back its parked result popup.
    auto* level = dynamic_cast<Tumblix::LevelLuckySpinTransfer*>(switches[0].data.get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->mode, GameMode::Classic);
    EXPECT_EQ(level->index, 7);
    EXPECT_FALSE(MenuShown());
}

TEST_F(MainSceneTest, ABonusLevelWonOnTheWheelStartsWithTheLevelToGoBackTo) {
    Start(std::make_shared<Tumblix::LevelLuckySpinTransfer>(GameMode::Classic, 7));
    // Videos watched at once, gems claimed at once.
    Tumblix::MenuScreenHooks::Current().showVideo = [](auto onResult, auto) {
        onResult(Tumblix::CustomAdvertisingManager::VideoResult::Viewed);
    };
    Tumblix::MenuScreenHooks::Current().showGemsReward = [](int, const std::string&, auto claimed) {
        claimed();
    };
    Orvo::SceneObject& wheel = Tumblix::LuckySpinScreen::Protoform.Instance()->sceneObject();
    for (int spin = 0; spin < 2; ++spin) { // scripted: 50 gems, then the medium bonus level
        Click(wheel, "Safe/Spin");
        // 140 frames of 0.05 s make seven seconds, enough for the wheel to stop and pay out before
        // the next click.
        Step(0.05, 140);
    }
    // One switch after two spins: the gems of the first one must not leave the scene.
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].path, "Scenes/BonusLevel");
    auto* bonus = dynamic_cast<Tumblix::BonusLevelTransferData*>(switches[0].data.get());
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->bonusLevelType, GameMode::BonusMedium);
    ASSERT_NE(bonus->levelTransferData, nullptr);
    EXPECT_EQ(bonus->levelTransferData->index, 7);
    // Handed back by the bonus scene, it must still open the wheel with its way back to level 7.
    EXPECT_NE(dynamic_cast<Tumblix::LevelLuckySpinTransfer*>(bonus->levelTransferData.get()), nullptr);
}

TEST_F(MainSceneTest, NoRecordOpensNoScreen) {
    // Init has to accept a null record.
    Start(nullptr);
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(IsShown(Tumblix::UiCalendar::Protoform));
}

TEST_F(MainSceneTest, AtLaunchTheCalendarComesFirstAndTheMenuOnlyAfterItCloses) {
    // A player on their second day who has done the shooting tutorial.
    Modules::General::CustomPrefstore::SetObjectValue(
        Tumblix::TutorialManager::DataKey,
        Tumblix::TutorialManager::Data{{Tumblix::TutorialType::ClassicModeShootingTutorial}});
    // Days::Init runs on both sides of the 24 hours, as it would in two launches on successive
    // days.
    Tumblix::Days::Init();
    AdvanceHours(24);
    Tumblix::Days::Init();
    // `now` has moved on a day since the constructor stored it. Without storing it again one day's
    // gift would be due and could get in the way of the screens checked here.
    Modules::General::CustomPrefstore::SetDateTime(MainScene::LastGemsTakenDateKey, now);
    ASSERT_TRUE(Tumblix::DailyRewards::CanShowAutomatically());
    Start(std::make_shared<Tumblix::ApplicationLaunch>());
    ASSERT_TRUE(IsShown(Tumblix::UiCalendar::Protoform));
    EXPECT_FALSE(MenuShown());
    Click(Tumblix::UiCalendar::Protoform.Instance()->sceneObject(), "Safe/Close");
    // The routine needs frames to notice the closed calendar and go on to the menu.
    Step(0.02, 3);
    EXPECT_TRUE(MenuShown());
}

// The gift's days from the stored date; a first start (nothing stored) counts one day, not the days since
// the calendar's beginning.
TEST_F(MainSceneTest, TheDailyGemGiftCountsTheDaysSinceTheLastOne) {
    Modules::General::CustomPrefstore::DeleteKey(MainScene::LastGemsTakenDateKey);
    EXPECT_EQ(scene->DueGemsGift(), scene->gemsPerDay) << "first start";
    // This date lies 2 days and 19 hours back. Whole elapsed days would give 2, while the calendar
    // dates are 3 apart. The hours used in this test need the fixture's clock to stand between
    // 6:00 and 19:00, or the shifts of +5 and -6 hours would cross midnight and change the counts.
    Modules::General::CustomPrefstore::SetDateTime(MainScene::LastGemsTakenDateKey,
                                                   now.AddDays(-3).AddHours(5));
    EXPECT_EQ(scene->DueGemsGift(), 3 * scene->gemsPerDay) << "date parts only";
    Modules::General::CustomPrefstore::SetDateTime(MainScene::LastGemsTakenDateKey, now.AddHours(-6));
    EXPECT_EQ(scene->DueGemsGift(), 0) << "the same day";
}

TEST_F(MainSceneTest, TheGiftPopsUpHalfASecondAfterTheMenuAndIsStoredWhenClaimed) {
    Modules::General::CustomPrefstore::DeleteKey(MainScene::LastGemsTakenDateKey);
    // Read before Start, so that the sum at the end covers whatever the whole flow adds.
    const int gems = Tumblix::Player::Gems();
    Start(std::make_shared<Tumblix::LoadMainSceneScreen>(ScreenRoute::ToMainMenu));
    ASSERT_TRUE(MenuShown());
    EXPECT_FALSE(Core::InputTouch::Enable()) << "touch input waits for the gift";
    EXPECT_FALSE(IsShown(Tumblix::UiGemsReward::Protoform));
    // Start used 0.06 s and these six frames add 0.6 s, which takes the total past the half
    // second.
    Step(0.1, 6);
    ASSERT_TRUE(IsShown(Tumblix::UiGemsReward::Protoform));
    Step(0.1, 10);
    Click(Tumblix::UiGemsReward::Protoform.Instance()->sceneObject(), "Content/Panel/Claim");
    Step(0.1, 20);
    EXPECT_EQ(Tumblix::Player::Gems(), gems + scene->gemsPerDay);
    // Only the date part is stored, so the next gift falls due with the next date, not 24 hours
    // after the claim.
    EXPECT_EQ(Modules::General::CustomPrefstore::GetDateTime(MainScene::LastGemsTakenDateKey), now.Date());
    EXPECT_EQ(scene->DueGemsGift(), 0);
}

} // namespace
