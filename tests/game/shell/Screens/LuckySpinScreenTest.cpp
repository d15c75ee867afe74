/*
 * Spins the lucky wheel screen and checks where it stops, what it grants and reports, and which
 * ways out it leaves. Shown() opens the shared screen with callbacks that record bonus levels and
 * requests to hide, and SpinAndSettle presses Spin and runs the engine until the wheel has
 * stopped. A spin begins with a video, answered at once with `answer`. The first two rewards are
 * scripted, 50 gems and then the medium bonus level, so tests on the default list depend on the
 * number of spins made before.
 */
#include "game/shell/Screens/LuckySpinScreen.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/shell/Firebase/Firebase.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Rules/LuckySpin.h"
#include "game/shell/Screens/UiMainMenu.h"
#include "game/shell/Ui/UiWaiting.h"
#include "tests/game/shell/Screens/ScreensFixture.h"
#include "tests/support/ProcessReset.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

using Tumblix::GameMode;
using Tumblix::LevelLuckySpinTransfer;
using Tumblix::LuckySpin;
using Tumblix::LuckySpinScreen;
using Tumblix::Player;
using Tumblix::Testing::Describe;
using Tumblix::Testing::RecordingFirebase;
using VideoResult = Tumblix::CustomAdvertisingManager::VideoResult;

struct LuckySpinScreenTest : Tumblix::Testing::ScreensFixture {
    // Read at each request, so a test can change it at any time before a spin.
    VideoResult answer = VideoResult::Viewed;
    int hideRequests = 0;
    // What the screen passed on for each bonus level won: its mode and, if the wheel was opened
    // after a level, that level's record.
    std::vector<std::pair<GameMode, std::optional<LevelLuckySpinTransfer>>> bonuses;

    LuckySpinScreenTest() {
        Tumblix::MenuScreenHooks::Current().showVideo = [this](std::function<void(VideoResult)> onResult,
                                                               std::function<void()>) { onResult(answer); };
    }
    ~LuckySpinScreenTest() override {
        LuckySpinScreen::Protoform.DestroyInstance();
        Tumblix::Ui::UiWaiting::Protoform.DestroyInstance();
    }
    // Without a record the wheel counts as opened from the main menu. The method can be called
    // again after Hide to reopen the same screen.
    LuckySpinScreen& Shown(std::optional<LevelLuckySpinTransfer> from = std::nullopt) {
        LuckySpinScreen* screen = LuckySpinScreen::Protoform.Instance();
        EXPECT_NE(screen, nullptr);
        screen->Show(
            from,
            [this](GameMode mode, std::optional<LevelLuckySpinTransfer> info) {
                bonuses.emplace_back(mode, info);
            },
            [this] { ++hideRequests; }, [](std::any) {});
        Step();
        return *screen;
    }
    void SpinAndSettle(LuckySpinScreen& s) {
        Click(s.sceneObject(), "Safe/Spin");
        // Seven seconds of engine time, in 140 frames.
        Step(0.05, 140);
    }
    // Null as long as no such event was sent, which is what the skipped video test relies on.
    const RecordingFirebase::Event* LuckyEvent() { return firebase->Last("lucky_spin"); }
    // The wheel's clockwise turn within one revolution, in degrees 0..360.
    static float Turned(LuckySpinScreen& s) {
        float z = s.wheel.Get()->transform().localEulerAngles().z;
        // The z angle grows counterclockwise, so it is taken from 360: z = 300 gives a clockwise
        // turn of 60. Adding 3600 first keeps a negative angle from giving a negative remainder:
        // -60 becomes 3540, then 300, and gives 60 as well. The outer fmod turns 360 into 0.
        return std::fmod(360.0f - std::fmod(z + 3600.0f, 360.0f), 360.0f);
    }
};

TEST_F(LuckySpinScreenTest, AWatchedVideoTurnsTheWheelIntoTheDrawnSlotAndGrantsItsGems) {
    LuckySpinScreen& screen = Shown();
    const int gems = Player::Gems();
    SpinAndSettle(screen);
    // The first spin is scripted: slot 3 of the six, 50 gems.
    EXPECT_FALSE(screen.IsSpinning());
    EXPECT_EQ(Player::Gems(), gems + 50);
    const float sector = 360.0f / 6.0f;
    // Slots count from zero and each covers 60 degrees, so slot 3 lies between 180 and 240. Half a
    // degree is allowed at both edges for rounding.
    EXPECT_GE(Turned(screen), 3 * sector - 0.5f);
    EXPECT_LE(Turned(screen), 4 * sector + 0.5f);
    EXPECT_TRUE(Object(screen.sceneObject(), "Safe/Spin")->activeSelf()) << "the controls come back";
    EXPECT_TRUE(Object(screen.sceneObject(), "Safe/Back")->activeSelf());
    ASSERT_NE(LuckyEvent(), nullptr);
    const std::string spin = Describe(*LuckyEvent());
    EXPECT_NE(spin.find("\"main_menu\""), std::string::npos) << spin;
    EXPECT_NE(spin.find("50_gems"), std::string::npos) << spin;
}

// The wheel clicks as it turns; once the day's spins are used the SPIN button no longer looks like one that
// takes a press, and the menu shows no spin badge rather than a "0".
TEST_F(LuckySpinScreenTest, AfterTheDaysSpinsTheSpinButtonLooksOffAndTheMenuHasNoBadge) {
    LuckySpinScreen& screen = Shown();
    Orvo::UiImage* spin = Find<Orvo::UiImage>(screen.sceneObject(), "Safe/Spin");
    ASSERT_NE(spin, nullptr);
    // The colour before the first spin is the yardstick for the two comparisons below.
    const Orvo::Color on = spin->color();
    int clicks = 0;
    for (int i = 0; i < LuckySpin::DailySpins(); ++i) {
        Click(screen.sceneObject(), "Safe/Spin");
        // Stepped one frame at a time, because the click voices are sampled after each frame. The
        // sum depends on that sampling, so the test asks only that it is above zero.
        for (int frame = 0; frame < 140; ++frame) {
            Step(0.05);
            clicks += Voices("RatchetClick");
        }
    }
    EXPECT_GT(clicks, 0) << "the wheel ratchets";
    ASSERT_FALSE(LuckySpin::IsAvailable());
    EXPECT_FALSE(screen.spinButton->interactable());
    EXPECT_NE(spin->color(), on) << "a button that takes no press looks off";
    screen.Hide({});
    // `spin` points into the same instance, which Hide leaves in place, so its colour can be read
    // again after reopening.
    Shown();
    EXPECT_NE(spin->color(), on) << "and again when the screen opens";

    Tumblix::UiMainMenu* menu = Tumblix::UiMainMenu::Protoform.Instance();
    ASSERT_NE(menu, nullptr);
    menu->Show(GameMode::None, nullptr);
    EXPECT_FALSE(Object(menu->sceneObject(), "Safe/LeftPanel/LuckySpin/Badge")->activeSelf());
    // The fixture's destructor does not cover the menu, so the test that made it removes it.
    Tumblix::UiMainMenu::Protoform.DestroyInstance();
}

TEST_F(LuckySpinScreenTest, ABonusLevelGoesToTheMenuSceneWithTheLevelItCameFrom) {
    LuckySpinScreen& screen = Shown(LevelLuckySpinTransfer{GameMode::Classic, 7});
    SpinAndSettle(screen); // scripted: 50 gems
    SpinAndSettle(screen); // scripted: the medium bonus level
    // One entry after two spins: gems do not go through the bonus callback.
    ASSERT_EQ(bonuses.size(), 1u);
    EXPECT_EQ(bonuses[0].first, GameMode::BonusMedium);
    ASSERT_TRUE(bonuses[0].second.has_value());
    EXPECT_EQ(bonuses[0].second->index, 7);
    // Last() returns the newest event, the one of the second spin.
    const std::string spin = Describe(*LuckyEvent());
    EXPECT_NE(spin.find("\"end_level\""), std::string::npos) << spin;
    // The screen reports the index before the one carried (6); the analytics count levels from one.
    EXPECT_NE(spin.find("lvl=7,"), std::string::npos) << spin;
}

TEST_F(LuckySpinScreenTest, ASkippedVideoOnlySendsItsEvent) {
    answer = VideoResult::Skipped;
    LuckySpinScreen& screen = Shown();
    const int gems = Player::Gems();
    // Cleared once the screen is open, so the events found at the end come from the skipped spin.
    firebase->events.clear();
    SpinAndSettle(screen);
    EXPECT_EQ(Player::Gems(), gems);
    EXPECT_EQ(LuckyEvent(), nullptr);
    // The skipped video leaves the count of all spins where it was.
    EXPECT_EQ(Modules::General::CustomPrefstore::GetInt(LuckySpin::AllSpinsKey), 0);
    EXPECT_FALSE(firebase->events.empty());
}

TEST_F(LuckySpinScreenTest, AWheelWithoutARewardIsNotCountedAndLeavesAWayBack) {
    // The only entry is of type None, so whatever is drawn, there is nothing to grant.
    firebase->remote[Tumblix::RemoteKeys::LuckySpin] =
        R"({"min_level":0,"spins_for_day":3,"rewards":[{"type":"None","count":0,"weight":1}]})";
    LuckySpinScreen& screen = Shown();
    SpinAndSettle(screen);
    EXPECT_EQ(Modules::General::CustomPrefstore::GetInt(LuckySpin::AllSpinsKey), 0);
    EXPECT_TRUE(Object(screen.sceneObject(), "Safe/Back")->activeSelf());
    // The click shows that Back works and is not merely visible: it has to reach the hide
    // callback.
    Click(screen.sceneObject(), "Safe/Back");
    EXPECT_EQ(hideRequests, 1);
}

TEST_F(LuckySpinScreenTest, ARemoteListLongerThanTheWheelUsesTheSlotsThereAre) {
    std::string rewards;
    // Ten entries with counts 10 to 19, a comma before all but the first. The wheel has eight
    // slots, so its last one shows the entry with index 7, which is x17.
    for (int i = 0; i < 10; ++i)
        rewards += std::string(i ? "," : "") + R"({"type":"Gems","count":)" + std::to_string(10 + i) +
                   R"(,"weight":1})";
    // Nine spins a day leave room for the six made below.
    firebase->remote[Tumblix::RemoteKeys::LuckySpin] =
        R"({"min_level":0,"spins_for_day":9,"rewards":[)" + rewards + "]}";
    LuckySpinScreen& screen = Shown();
    EXPECT_EQ(screen.wheel.Get()->RewardsCount(), 8);
    EXPECT_EQ(Text(screen.sceneObject(), "Safe/WheelFrame/Wheel/Slot8/Gems/Count"), "x17");
    for (int spin = 0; spin < 6; ++spin)
        SpinAndSettle(screen); // draws from slots the wheel may lack never index past it
    EXPECT_FALSE(screen.IsSpinning());
}

} // namespace
