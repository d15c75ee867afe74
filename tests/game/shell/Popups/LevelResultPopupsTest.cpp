/*
 * Drives the level-complete, level-failed and pause popups and checks their texts, star lighting,
 * button visibility, callbacks and banner locks. A test shows a popup, runs frames for the opening
 * animation, presses buttons or the back key, then reads what was recorded. Results that end a
 * popup arrive through the callback given to Show or Resume, while requests to leave for another
 * screen arrive as events that the base fixture collects in menuRequests. The popups are shared
 * instances reached through Protoform, so one instance serves several Show calls within a test and
 * is destroyed when the test ends.
 */
#include "game/shell/Popups/LevelResultPopups.h"

#include "tests/game/shell/Popups/PopupsFixture.h"

#include <optional>

namespace {

using Tumblix::GameMode;
using Tumblix::ScreenRoute;
using Tumblix::UiLevelComplete;
using Tumblix::UiLevelFailed;
using Tumblix::UiPause;
using Result = UiLevelComplete::HideResult;

struct LevelResultPopupsTest : Tumblix::Testing::PopupsFixture {
    // Runs before the base destructor, so the engine and renderer still exist for the closing
    // Step, which gives the engine one more frame after the instances are destroyed.
    ~LevelResultPopupsTest() override {
        UiLevelComplete::Protoform.DestroyInstance();
        UiLevelFailed::Protoform.DestroyInstance();
        UiPause::Protoform.DestroyInstance();
        Step();
    }
    // Looks the instance up on each call instead of keeping a pointer. The check is an EXPECT
    // because the ASSERT macros return without a value and can't be used in a function that
    // returns a reference.
    UiLevelComplete& Complete() {
        UiLevelComplete* popup = UiLevelComplete::Protoform.Instance();
        EXPECT_NE(popup, nullptr) << "the shipped template \"UiLevelComplete\"";
        return *popup;
    }
    std::vector<Result> results;
    int showed = 0;
    // The arguments are reordered for Show, which takes time, shots, stars, level index and the
    // last-level flag. Several are plain ints, so a swapped pair would still compile.
    void ShowComplete(int stars, int levelIndex = 0, bool last = false, float time = 12.5f, int shots = 3) {
        Complete().Show([this](Result r) { results.push_back(r); }, [this] { ++showed; }, time, shots, stars,
                        levelIndex, last);
    }
    // Compares each slot's sprite with enabledStar and adds the outcome as 0 or 1; a slot with an
    // empty reference counts as unlit.
    int LitStars() {
        int lit = 0;
        for (const auto& star : Complete().stars)
            lit += star.Get() && star.Get()->sprite() == Complete().enabledStar;
        return lit;
    }
};

TEST_F(LevelResultPopupsTest, CompleteNamesTheNextLevelRatesTheStarsAndShowsTimeAndShots) {
    struct Row {
        int stars, levelIndex;
        float time;
        int shots;
        const char* title;
        const char* score;
        const char* timeText;
    };
    // The title is the zero-based index plus two, since it names the next level: index 4 gives
    // "Level 6". Seconds are cut, not rounded, so 59.99 reads "59 sec" and 0.4 reads "0 sec".
    const Row rows[] = {
        {3, 4, 2.9f, 3, "Level 6", "PERFECT!", "2 sec"},
        {2, 0, 59.99f, 7, "Level 2", "GOOD JOB!", "59 sec"},
        {1, 10, 0.4f, 1, "Level 12", "NOT BAD", "0 sec"},
        {0, 1, 3.0f, 2, "Level 3", "NOT BAD", "3 sec"}}; // no stars: the words stay as they were
    // The order of the rows matters. They share one popup instance, and the zero-star row expects
    // the "NOT BAD" left by the one-star row before it. No frames run here, so Show itself must
    // set the texts.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        ShowComplete(row.stars, row.levelIndex, false, row.time, row.shots);
        EXPECT_EQ(Text(Complete().levelText), row.title);
        EXPECT_EQ(Text(Complete().scoreText), row.score);
        EXPECT_EQ(Text(Complete().textTime), row.timeText);
        EXPECT_EQ(Text(Complete().textSpendedProjectiles), std::to_string(row.shots) + " spended zubbo");
        Complete().Close();
    }
}

TEST_F(LevelResultPopupsTest, StarsLightOnePerCooldownAfterOpeningAndStopWhenHidden) {
    ShowComplete(3);
    EXPECT_EQ(LitStars(), 0) << "every slot starts unlit";
    Run(0.4); // the panel pop
    EXPECT_EQ(showed, 1);
    EXPECT_EQ(LitStars(), 0) << "not at once when opened";
    // Taken from the popup, so the test follows the template if its timing is changed.
    const float cooldown = Complete().starsCooldown;
    Run(cooldown);
    EXPECT_EQ(LitStars(), 1) << "the first star one cooldown after opening";
    Run(cooldown);
    EXPECT_EQ(LitStars(), 2);
    // Hidden with two of three stars lit. The star animation must report itself stopped at once,
    // before another frame runs; the following second would be long enough to reveal a late third
    // star.
    Complete().Hide(Result::Reload);
    EXPECT_FALSE(Complete().IsStarsAnimationRunning());
    Run(1.0);
    EXPECT_EQ(LitStars(), 2) << "the last star stays unlit";
    EXPECT_EQ(results, std::vector<Result>{Result::Reload});
    EXPECT_EQ(showed, 1) << "onShowed runs once per Show";
}

TEST_F(LevelResultPopupsTest, TheHideCallbackRunsOnceWhateverAsksForItTwice) {
    ShowComplete(1);
    Run(0.4);
    // Two buttons in one frame, then the back key while the exit animates.
    Press(Complete().nextButton);
    // The back key also gives NextLevel, so the single entry in results matters as much as its
    // value: a second NextLevel would be a repeated callback.
    Press(Complete().replayButton);
    PressBack();
    Run(0.5);
    EXPECT_EQ(results, std::vector<Result>{Result::NextLevel});

    // Closed by the level scene while the exit animates: the pending completion is dropped.
    results.clear();
    ShowComplete(1);
    Run(0.4);
    // Replay has been accepted but no frame has run since, so Close arrives before the result is
    // reported.
    Press(Complete().replayButton);
    Complete().Close();
    Run(0.5);
    EXPECT_TRUE(results.empty());

    // The back key gives the default result, once.
    ShowComplete(2);
    Run(0.4);
    PressBack();
    PressBack();
    Run(0.5);
    EXPECT_EQ(results, std::vector<Result>{Result::NextLevel});
}

TEST_F(LevelResultPopupsTest, ButtonsFollowTheLastLevelAndTheLuckySpin) {
    struct Row {
        bool last, spin;
    };
    for (Row row : {Row{false, false}, Row{false, true}, Row{true, true}, Row{true, false}}) {
        SCOPED_TRACE(std::to_string(row.last) + std::to_string(row.spin));
        // The minimum level is set before Show, because the buttons are checked right after it
        // without running a frame. The level index is 2, so a minimum of 0 enables the spin and
        // 1000 disables it.
        SetLuckySpinMinLevel(row.spin ? 0 : 1000);
        ShowComplete(3, 2, row.last);
        UiLevelComplete& p = Complete();
        EXPECT_EQ(Shown(p.menuButton), row.last);
        EXPECT_EQ(Shown(p.nextButton), !row.last);
        EXPECT_EQ(Shown(p.luckySpinButton), row.spin && !row.last);
        // Only the row with the spin and without the last level shrinks the button row; the other
        // three keep a scale of 1.
        const float scale = row.spin && !row.last ? p.scaleWithSpinButton : 1.0f;
        EXPECT_FLOAT_EQ(p.horizonatalButtonsAnchor.Get()->transform().localScale().x, scale);
        // On the last level with the spin enabled, the spin button is hidden yet its spacers are
        // active, so these can't be checked through the button's visibility.
        for (const auto& b : p.buffersForSpinButton)
            EXPECT_EQ(b.Get()->activeSelf(), row.spin) << "spacers follow the spin alone";
        for (const auto& b : p.buffersWithoutSpinButton)
            EXPECT_EQ(b.Get()->activeSelf(), !row.spin);
        EXPECT_EQ(Text(p.availableSpinsLabel), std::to_string(Tumblix::LuckySpin::AvailableSpinsCount()));
        p.Close();
    }
}

TEST_F(LevelResultPopupsTest, MenuAndSpinLeaveOnceByEventAndParkingKeepsThePopup) {
    SetLuckySpinMinLevel(0);
    ShowComplete(3);
    Run(0.4);
    Press(Complete().luckySpinButton);
    // The first press wins: the close button adds neither a second route nor a result.
    Press(Complete().closeButton);
    Deliver();
    EXPECT_EQ(menuRequests, std::vector<ScreenRoute>{ScreenRoute::ToLuckySpin});
    EXPECT_TRUE(results.empty()) << "the popup stays open until the scene parks or closes it";

    Complete().Pause();
    EXPECT_FALSE(Complete().sceneObject().activeSelf());
    std::vector<Result> resumed;
    // Resume replaces the callback given to Show, so the press below reaches resumed and leaves
    // results empty. The button works straight away, with no opening animation to wait for.
    Complete().Resume([&](Result r) { resumed.push_back(r); });
    EXPECT_TRUE(Complete().sceneObject().activeSelf());
    Press(Complete().nextButton);
    Run(0.5);
    EXPECT_EQ(resumed, std::vector<Result>{Result::NextLevel}) << "the new callback";
    EXPECT_TRUE(results.empty());
}

TEST_F(LevelResultPopupsTest, FailedReplaysByItsResultOrLeavesForTheMenu) {
    UiLevelFailed* failed = UiLevelFailed::Protoform.Instance();
    ASSERT_NE(failed, nullptr);
    int replays = 0;
    // Adds one only when the result is empty, so a replay that carried a value would leave the
    // count at 0.
    failed->Show([&](std::any r) { replays += !r.has_value(); });
    Run(0.4);
    Press(failed->replayButton);
    Press(failed->replayButton);
    Run(0.5);
    EXPECT_EQ(replays, 1);

    // This callback counts whatever result it gets, so a count still at 1 shows that leaving for
    // the menu never calls it.
    failed->Show([&](std::any) { ++replays; });
    Run(0.4);
    Press(failed->mainMenuButton);
    Press(failed->mainMenuButton);
    Deliver();
    EXPECT_EQ(menuRequests, std::vector<ScreenRoute>{ScreenRoute::ToMainMenu});
    EXPECT_EQ(replays, 1);
}

TEST_F(LevelResultPopupsTest, PauseHoldsItsBannerLockForExactlyTheTimeItIsOpen) {
    UiPause* pause = UiPause::Protoform.Instance();
    ASSERT_NE(pause, nullptr);
    const std::string lock = "lock banner_lock_pause_ui", unlock = "unlock banner_lock_pause_ui";
    std::vector<UiPause::HideResult> results;
    auto record = [&](UiPause::HideResult r) { results.push_back(r); };

    // Resume and replay: one lock, one unlock each.
    for (auto [button, expected] : {std::pair{&UiPause::closeButtom, UiPause::HideResult::Close},
                                    std::pair{&UiPause::replayButton, UiPause::HideResult::Replay}}) {
        ads->locks.clear();
        results.clear();
        pause->Show(record, true, "3");
        EXPECT_EQ(Text(pause->levelText), "LEVEL 3");
        Run(0.4);
        Press(pause->*button);
        // Comes while the exit animates and must add neither a second result nor a second unlock.
        PressBack();
        Run(0.5);
        EXPECT_EQ(results, std::vector<UiPause::HideResult>{expected});
        EXPECT_EQ(ads->locks, (std::vector<std::string>{lock, unlock}));
    }

    // The menu: the level-finish lock, the event, and the scene's close releases the pause lock once.
    ads->locks.clear();
    pause->Show(record, false, "");
    EXPECT_EQ(Text(pause->levelText), "LEVEL ") << "a bonus level has no number";
    EXPECT_FALSE(Shown(pause->replayButton));
    Run(0.4);
    Press(pause->mainMenuButton);
    Deliver();
    EXPECT_EQ(menuRequests, std::vector<ScreenRoute>{ScreenRoute::ToMainMenu});
    // The second Close must not release the lock again. The expected list also fixes the order:
    // the level-finish lock is taken while the pause lock is still held, and only the pause lock
    // is released here.
    pause->Close();
    pause->Close();
    EXPECT_EQ(ads->locks, (std::vector<std::string>{lock, "lock banner_lock_level_finish", unlock}));
}

} // namespace
