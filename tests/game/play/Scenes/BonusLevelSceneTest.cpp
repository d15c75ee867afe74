/*
 * Plays bonus levels from the opening notice to the gems result and on to the menu. A test writes
 * a bonus level, switches to the scene with a transfer record, then finishes the level by spending
 * its one shot or by reporting a hit on its one target. The gems result has to follow in both
 * cases. The last-chance settings live in a content file shared by all tests and in a loaded
 * asset, so a change to them has to reach both and be put back afterwards.
 */
#include "game/level/Objects/Gem.h"
#include "game/play/Scenes/UiBonusLevelStart.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/shell/Config/GameConfig.h"
#include "game/shell/Modes/BonusLevelConfig.h"
#include "game/shell/Scenes/MainScene.h"
#include "game/shell/Screens/LuckySpinScreen.h"
#include "tests/game/play/PlayFixture.h"

#include <fstream>

namespace Tumblix::Testing {
namespace {

using LevelInPlay = Tumblix::Level::Level;
namespace Objects = Tumblix::Level::Objects;

struct BonusLevelSceneTest : PlayFixture {
    ~BonusLevelSceneTest() override {
        // The content copy outlives this test, so the counts of 2 and 3 are written back for those
        // that follow.
        SetLastChances(2, 3);
        BonusLevelConfig::Asset.Forget();
    }
    void SetLastChances(int count, int added) {
        std::ofstream(Content() / "BonusLevel.json")
            << "{\"lastChancesCount\": " << count << ", \"addedProjectiles\": " << added << "}";
        // Forgotten after the file is written, so that the next use of the settings reads the new
        // counts and not the ones loaded before.
        BonusLevelConfig::Asset.Forget();
    }
    BonusLevelScene& Start() {
        // One shot and one target, so a single Fire() runs the level out and a single reported hit
        // wins it.
        WriteLevel("Bonus", GameMode::BonusBig, 1, Bodies::OneTarget(), 1);
        auto data = std::make_shared<BonusLevelScene::BonusLevelTransferData>();
        data->bonusLevelType = GameMode::BonusBig;
        Core::SwitcherScenes::SwitchScene(Core::LinkScene{"Scenes/BonusLevel"}, data);
        // Ready() looks for a LevelScene, so the same wait is spelled out here for the bonus
        // scene. It also lasts through the opening notice, since the cannon does not await input
        // before that has gone.
        EXPECT_TRUE(RunUntil([] {
            auto* scene = dynamic_cast<BonusLevelScene*>(Core::SwitcherScenes::Current());
            LevelInPlay* level = scene ? scene->level.Get() : nullptr;
            return level && level->CurrentCannon() &&
                   level->CurrentCannon()->CurrentState() == Objects::CannonBase::State::AwaitingInput;
        }));
        return *dynamic_cast<BonusLevelScene*>(Core::SwitcherScenes::Current());
    }
    // Accepts null, so a popup that was not created counts as not shown.
    static bool Shown(LevelPopup<bool>* popup) { return popup && popup->IsShown(); }
    static bool ResultShown() {
        // HasInstance() is asked first, so Instance() is not called when there is no popup.
        return BonusLevelCompletedPopup::Protoform.HasInstance() &&
               BonusLevelCompletedPopup::Protoform.Instance()->IsShown();
    }
};

// Before the first shot the notice fades in and straight out on unscaled time, with time frozen and touch
// input off all along; only its hiding hands the shots to the HUD and starts play.
TEST_F(BonusLevelSceneTest, StartNoticeFadesInAndOutBeforePlayStarts) {
    WriteLevel("Bonus", GameMode::BonusBig, 1, Bodies::OneTarget(), 1);
    auto data = std::make_shared<BonusLevelScene::BonusLevelTransferData>();
    Core::SwitcherScenes::SwitchScene(Core::LinkScene{"Scenes/BonusLevel"}, data);
    // Looks at whether the object is active, because the notice does not report itself as shown.
    auto noticeUp = [] {
        return UiBonusLevelStart::Protoform.HasInstance() &&
               UiBonusLevelStart::Protoform.Instance()->sceneObject().activeSelf();
    };
    ASSERT_TRUE(RunUntil(noticeUp, 5.0));
    UiBonusLevelStart& notice = *UiBonusLevelStart::Protoform.Instance();
    auto* scene = dynamic_cast<BonusLevelScene*>(Core::SwitcherScenes::Current());
    ASSERT_NE(scene, nullptr);
    LevelInPlay& level = *scene->level.Get();
    ASSERT_NE(notice.bonusLevelText.Get(), nullptr);

    // Lower than any real alpha, so the first frame cannot be taken for a fall.
    float lastAlpha = -1.0f;
    float peak = 0.0f;
    bool rose = true;
    bool faded = false;
    int frames = 0;
    // At 0.02 s a frame, the limit of 500 ends the loop after about 10 s if the notice stays up.
    while (noticeUp() && frames++ < 500) {
        const float alpha = notice.bonusLevelText.Get()->color().a;
        // A fall counts against the fade-in until full opacity has been reached. Alphas of 0, 0.5,
        // 1, 0.6 and 0.4 keep rose true, bring peak to 1 and set faded at 0.4.
        if (peak < 1.0f && alpha < lastAlpha)
            rose = false;
        peak = std::max(peak, alpha);
        faded = faded || (peak >= 1.0f && alpha < 0.5f);
        lastAlpha = alpha;
        EXPECT_EQ(Orvo::Time::timeScale(), 0.0f);
        EXPECT_FALSE(Core::InputTouch::Enable()) << "the notice never reports itself shown";
        EXPECT_EQ(UiLevel::Protoform.Instance()->CurrentProjectilesCount(), 0);
        Step(0.02);
    }
    ASSERT_FALSE(noticeUp()) << "the notice hides itself";
    EXPECT_TRUE(rose);
    EXPECT_FLOAT_EQ(peak, 1.0f) << "the text reaches full opacity";
    EXPECT_TRUE(faded) << "and fades out again before the notice goes";
    // The text is read after the notice has gone, so hiding has to leave the instance in place.
    EXPECT_NEAR(notice.bonusLevelText.Get()->color().a, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Orvo::Time::timeScale(), GameConfig::GetGameplayTimeScale(scene->Mode()));
    EXPECT_TRUE(Core::InputTouch::Enable());
    // The HUD read 0 in every frame above; the level's full count appears once the notice is
    // hidden.
    EXPECT_EQ(UiLevel::Protoform.Instance()->CurrentProjectilesCount(), level.AllProjectiles());
    EXPECT_TRUE(RunUntil(
        [&] {
            return level.CurrentCannon() &&
                   level.CurrentCannon()->CurrentState() == Objects::CannonBase::State::AwaitingInput;
        },
        3.0));
}

// Out of shots: a last chance is offered while some are left; refused, or with none configured, the level
// ends on the gems result all the same.
TEST_F(BonusLevelSceneTest, LastChancesAreOfferedUpToTheConfiguredCount) {
    struct Case {
        int chances;
        bool accept;
        bool offered;
    };
    // No chance configured, then two configured with the offer refused, then two with it accepted.
    for (const Case c : {Case{0, false, false}, Case{2, false, true}, Case{2, true, true}}) {
        SCOPED_TRACE(c.chances);
        SCOPED_TRACE(c.accept);
        SetLastChances(c.chances, 3);
        BonusLevelScene& scene = Start();
        LevelInPlay& level = *scene.level.Get();
        // The fixture is shared by the three rows, so results of the previous one are cleared
        // before the shot.
        defeats = victories = 0;
        // The figure does not move, so the level has nothing to wait for once its one shot is
        // spent.
        Fire(false);
        ASSERT_TRUE(RunUntil([&] { return runOuts > 0; }, 3.0));
        runOuts = 0;
        // Taken without creating anything: with no chances configured there may be no popup, and
        // Shown() then gives false.
        auto* offer = BonusLevelLastChancePopup::Protoform.HasInstance()
                          ? BonusLevelLastChancePopup::Protoform.Instance()
                          : nullptr;
        Step();
        EXPECT_EQ(Shown(offer), c.offered);
        if (c.offered)
            offer->Hide(c.accept);
        if (c.accept) {
            // The three shots are the addedProjectiles written for this row, added to a count that
            // was 0.
            ASSERT_TRUE(RunUntil([&] { return level.ProjectilesCount() == 3; }, 10.0)) << "three shots added";
            EXPECT_EQ(scene.UsedLastChancesCount(), 1);
            // Either outcome will do here, because whether the added shots hit the target is not
            // what this row checks.
            ASSERT_TRUE(RunUntil([&] { return victories + defeats > 0; }, 20.0))
                << "the automatic finish ends";
        } else {
            ASSERT_TRUE(RunUntil([&] { return defeats > 0; }, 3.0));
        }
        ASSERT_TRUE(RunUntil(ResultShown, 3.0)) << "every finish ends on the gems result";

        for (Orvo::Scene* loaded : engine.loadedScenes())
            engine.UnloadScene(*loaded);
        // Removed between rows so that the next row's HasInstance() checks are not answered by
        // popups left from this one.
        BonusLevelCompletedPopup::Protoform.DestroyInstance();
        BonusLevelLastChancePopup::Protoform.DestroyInstance();
        UiLastChanceProjectilesAdding::Protoform.DestroyInstance();
        UiBonusLevelStart::Protoform.DestroyInstance();
        UiLevel::Protoform.DestroyInstance();
        Step();
    }
}

// Gems still flying at the finish are credited at once; their later arrival credits nothing more.
TEST_F(BonusLevelSceneTest, GemsStillFlyingAtTheFinishAreCreditedOnce) {
    BonusLevelScene& scene = Start();
    // The player may already own gems, so the checks are made relative to this number.
    const int before = Player::Gems();
    // Two flights start and one ends: one gem is credited on arrival and one is still in the air.
    Objects::Gem::EventFlightStart::Register();
    Objects::Gem::EventFlightStart::Register();
    Objects::Gem::EventFlightEnd::Register();
    Deliver();
    EXPECT_EQ(Player::Gems(), before + 1);
    // Hitting the only target finishes the level, and the gem in flight is credited then, for 2 in
    // total. Its arrival below must leave the total at 2.
    Objects::Target::EventCollidedWithProjectile::Register(scene.level.Get()->ActiveTargets().front());
    Deliver();
    EXPECT_EQ(Player::Gems(), before + 2);
    Objects::Gem::EventFlightEnd::Register();
    Deliver();
    EXPECT_EQ(Player::Gems(), before + 2);
    EXPECT_EQ(scene.CollectedGemsCount(), 2);
    ASSERT_TRUE(RunUntil(ResultShown, 3.0));
}

// The record as the menu builds it when the wheel, opened from Classic level 3, gives a medium bonus: the
// bonus scene plays a medium level, and its way back hands the wheel's record to the menu, whose wheel then
// leads back to level 3.
TEST_F(BonusLevelSceneTest, TheMenusRecordPicksTheBonusModeAndTheWayBackToTheLevel) {
    // Levels exist for both bonus modes, so the mode the scene ends up with shows which one the
    // record picked.
    WriteLevel("Big", GameMode::BonusBig, 1, Bodies::OneTarget(), 1);
    WriteLevel("Medium", GameMode::BonusMedium, 1, Bodies::OneTarget(), 1);
    WriteLevel("C1", GameMode::Classic, 1, Bodies::OneTarget(), 1);
    // Orders in the headers count from 1 and indices in the transfer records from 0, so order 4 is
    // the level 3 to return to.
    WriteLevel("C4", GameMode::Classic, 4, Bodies::OneTarget(), 1);
    auto data = std::make_shared<Tumblix::BonusLevelTransferData>();
    data->bonusLevelType = GameMode::BonusMedium;
    // The way back travels inside the bonus record: the scene has to hand this inner record to the
    // menu, which needs it to find Classic level 3 again.
    data->levelTransferData = std::make_shared<LevelLuckySpinTransfer>(GameMode::Classic, 3);
    Core::SwitcherScenes::SwitchScene(Core::LinkScene{"Scenes/BonusLevel"}, data);
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<BonusLevelScene*>(Core::SwitcherScenes::Current()); }));
    auto& scene = *dynamic_cast<BonusLevelScene*>(Core::SwitcherScenes::Current());
    // The scene can be current before it has taken its mode from the record, so the two are waited
    // for separately.
    ASSERT_TRUE(RunUntil([&] { return scene.Mode() != GameMode::None; }));
    EXPECT_EQ(scene.Mode(), GameMode::BonusMedium);

    // No Deliver() is needed here, as the frames run by the next RunUntil deliver the report.
    Objects::Target::EventCollidedWithProjectile::Register(scene.level.Get()->ActiveTargets().front());
    ASSERT_TRUE(RunUntil(ResultShown, 5.0));
    BonusLevelCompletedPopup::EventBack::Register();
    // The menu scene has to be current as well as the wheel active.
    auto wheelShown = [] {
        return dynamic_cast<MainScene*>(Core::SwitcherScenes::Current()) &&
               LuckySpinScreen::Protoform.HasInstance() &&
               LuckySpinScreen::Protoform.Instance()->sceneObject().activeSelf();
    };
    ASSERT_TRUE(RunUntil(wheelShown, 10.0)) << "back to the menu's wheel";
    Orvo::Transform* back =
        LuckySpinScreen::Protoform.Instance()->sceneObject().transform().Find("Safe/Back");
    ASSERT_NE(back, nullptr);
    // Invokes the button's handler directly, so the test does not depend on the button's place on
    // the screen.
    back->GetComponent<Orvo::UiButton>()->onClick.Invoke();
    // The level scene may already be current while the switch is still going on, so the end of the
    // switch is waited for too.
    ASSERT_TRUE(RunUntil(
        [] {
            return dynamic_cast<LevelScene*>(Core::SwitcherScenes::Current()) &&
                   !Core::SwitcherScenes::IsSwitching();
        },
        10.0))
        << "the wheel's way back leads to the level";
    auto* level = dynamic_cast<LevelScene*>(Core::SwitcherScenes::Current());
    EXPECT_EQ(level->CurrentMode(), GameMode::Classic);
    EXPECT_EQ(level->CurrentLevelIndex(), 3);
    // The fixture's destructor does not include this screen in its list, so the test removes it
    // itself.
    LuckySpinScreen::Protoform.DestroyInstance();
}

} // namespace
} // namespace Tumblix::Testing
