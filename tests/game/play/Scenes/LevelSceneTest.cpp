#include "engine/platform/NetworkAvailability.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/level/Projectiles/ProjectileBase.h"
#include "game/play/Autoplay/Autoplayer.h"
#include "game/play/Camera/CameraController.h"
#include "game/shell/Rules/RateUs.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/game/shell/Advertising/AdvertisingFakes.h"
#include "tests/support/ProcessReset.h"

namespace Tumblix::Testing {
namespace {

using LevelInPlay = Tumblix::Level::Level;
namespace Objects = Tumblix::Level::Objects;

struct LevelSceneTest : PlayFixture {
    std::shared_ptr<FakeAdvertisingManager> ads = std::make_shared<FakeAdvertisingManager>();

    LevelSceneTest() {
        CustomAdvertisingManager::SetInstance(ads);
        ads->Initialize({}, nullptr, {}, {}, {});
        ads->available[CustomAdvertisingManager::AdModule::Interstitial] = true;
        Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
        firebase->remote["min_level_for_interstitial"] = "0";
        firebase->remote["matches_between_interstitials"] = "0";
        firebase->remote["rate_us_level_unlock"] = "1000";
        firebase->remote["free_skins_level_unlock"] = "1000";
        for (int i = 0; i < 3; ++i)
            WriteLevel("L" + std::to_string(i), GameMode::Classic, i + 1, Bodies::OneTarget(), 3, 2, 1);
    }

    int InterstitialRequests() const {
        int n = 0;
        for (const auto& show : ads->shows)
            n += show.first == CustomAdvertisingManager::AdModule::Interstitial;
        return n;
    }

    // Wins the level in play with the target reported hit and waits for the result screen.
    UiLevelComplete& Win(LevelScene& scene) {
        LevelInPlay& level = LevelOf(scene);
        EXPECT_FALSE(level.ActiveTargets().empty());
        Objects::Target::EventCollidedWithProjectile::Register(level.ActiveTargets().front());
        EXPECT_TRUE(RunUntil([] {
            return UiLevelComplete::Protoform.HasInstance() &&
                   UiLevelComplete::Protoform.Instance()->IsShown();
        }));
        return *UiLevelComplete::Protoform.Instance();
    }
};

// Going on from the result screen: the rating prompt first, then a just-made notification request, and only
// otherwise an interstitial; the next level starts on every path.
TEST_F(LevelSceneTest, NextLevelAsksForARatingThenNotificationsAndOnlyOtherwiseShowsAnInterstitial) {
    enum class Path { RateUs, Notifications, Interstitial };
    for (Path path : {Path::RateUs, Path::Notifications, Path::Interstitial}) {
        SCOPED_TRACE(static_cast<int>(path));
        Player::Reload();
        Orvo::Prefs::DeleteAll();
        ads->shows.clear();
        // Enough levels with stars in the mode for interstitials; with this win, 13 completed on one path.
        const int before = path == Path::Notifications ? 12 : 5;
        for (int i = 1; i <= before; ++i)
            Player::CompleteLevel(GameMode::Classic, i, 1);
        bool asked = false;
        LevelScene::requestNotificationsRegistration = [&asked] {
            asked = true;
            return true;
        };
        firebase->remote["rate_us_level_unlock"] = path == Path::RateUs ? "0" : "1000";
        Modules::General::CustomPrefstore::SetInt(RateUs::LevelsCompletedTodayKey, 5);
        Modules::General::CustomPrefstore::SetDateTime(RateUs::LastLevelCompleteDateKey, LocalTime::Today());

        LevelScene& scene = StartLevelScene(GameMode::Classic, 0);
        UiLevelComplete& result = Win(scene);
        Step(0.02, 60); // the screen's appearance ends
        EXPECT_EQ(asked, path == Path::Notifications) << "asked at exactly 13 completed levels";
        result.Hide(UiLevelComplete::HideResult::NextLevel);
        RunUntil(
            [] {
                return RateUsPopup::Protoform.HasInstance() && RateUsPopup::Protoform.Instance()->IsShown();
            },
            2.0);
        const bool rateShown =
            RateUsPopup::Protoform.HasInstance() && RateUsPopup::Protoform.Instance()->IsShown();
        EXPECT_EQ(rateShown, path == Path::RateUs);
        if (rateShown)
            RateUsPopup::Protoform.Instance()->Hide(RateUsPopup::Result::Close);
        ASSERT_TRUE(RunUntil([&] { return scene.CurrentLevelIndex() == 1 && Ready(); }, 5.0));
        EXPECT_EQ(InterstitialRequests(), path == Path::Interstitial ? 1 : 0);

        for (Orvo::Scene* loaded : engine.loadedScenes())
            engine.UnloadScene(*loaded);
        UiLevelComplete::Protoform.DestroyInstance();
        RateUsPopup::Protoform.DestroyInstance();
        UiLevel::Protoform.DestroyInstance();
        Step();
    }
}

// Every popup of a level answers the back key over the HUD it covers: the pause resumes play, the result
// goes on to the next level, the booster offer is refused (the level is lost) and the failure replays.
TEST_F(LevelSceneTest, TheBackKeyAnswersEachLevelPopupOverTheHud) {
    WriteLevel("L0", GameMode::Classic, 1, Bodies::OneTarget(), 1, 1, 1);
    ads->answerAtOnce = CustomAdvertisingManager::AdActionResultType::Success; // the replay's interstitial
    auto settled = [] { return Core::InputTouch::Enable(); };
    auto back = [this, settled] {
        ASSERT_TRUE(RunUntil(settled, 5.0));
        Step(0.02, 2);
        input.PushKey(Orvo::KeyId::Escape, true);
        Step();
        input.PushKey(Orvo::KeyId::Escape, false);
        Step();
    };
    auto shown = [](auto& protoform) { return protoform.HasInstance() && protoform.Instance()->IsShown(); };

    LevelScene& scene = StartLevelScene(GameMode::Classic, 0);
    ASSERT_TRUE(Core::ShownUnits::IsLastShownUnit(*UiLevel::Protoform.Instance()))
        << "alone, the HUD is the head";
    UiLevel::EventPause::Register();
    ASSERT_TRUE(RunUntil([&] { return shown(UiPause::Protoform); }, 2.0));
    back();
    ASSERT_TRUE(RunUntil([&] { return !shown(UiPause::Protoform); }, 2.0)) << "the pause popup answers";
    EXPECT_GT(Orvo::Time::timeScale(), 0.0f) << "and play resumes";

    Fire(false); // the only shot, and it takes nothing
    ASSERT_TRUE(RunUntil([&] { return shown(SuperZubboPopup::Protoform); }, 10.0));
    back();
    ASSERT_TRUE(RunUntil([&] { return shown(UiLevelFailed::Protoform); }, 5.0)) << "the offer refused: lost";
    EXPECT_FALSE(shown(SuperZubboPopup::Protoform));
    back();
    ASSERT_TRUE(RunUntil([&] { return !shown(UiLevelFailed::Protoform) && Ready(); }, 5.0)) << "replayed";
    EXPECT_EQ(scene.CurrentLevelIndex(), 0);

    Win(scene);
    back();
    ASSERT_TRUE(RunUntil([&] { return scene.CurrentLevelIndex() == 1 && Ready(); }, 5.0))
        << "the result popup goes on to the next level";
    EXPECT_FALSE(shown(UiLevelComplete::Protoform));
}

// The booster after a run-out: its super figures finish the level by themselves, the win earns three stars
// and their shots are not counted as spent.
TEST_F(LevelSceneTest, AWinWithTheBoosterEarnsThreeStarsAndItsShotsAreNotSpent) {
    WriteLevel("L0", GameMode::Classic, 1, Bodies::OneTarget(), 1, 0, 0);
    LevelScene& scene = StartLevelScene(GameMode::Classic, 0);
    LevelInPlay& level = LevelOf(scene);
    // The one shot goes straight up and misses.
    const Orvo::Vector3 up = level.Camera()->Camera()->WorldToScreenPoint({0.3f, 9.0f, 0.0f});
    level.CannonInput()->StartDrag({up.x, up.y});
    level.CannonInput()->FinishDrag(true, {up.x, up.y});
    ASSERT_TRUE(RunUntil(
        [] {
            return SuperZubboPopup::Protoform.HasInstance() &&
                   SuperZubboPopup::Protoform.Instance()->IsShown();
        },
        15.0));
    EXPECT_EQ(scene.SpentProjectilesCount(), 1);
    EXPECT_EQ(Orvo::Time::timeScale(), 0.0f);
    SuperZubboPopup::Protoform.Instance()->Hide(SuperZubboPopup::HideResult::GetForFree);
    ASSERT_TRUE(RunUntil([&] { return victories > 0 || defeats > 0; }, 20.0));
    EXPECT_EQ(victories, 1) << "the super figure homes on the target";
    EXPECT_TRUE(scene.WasSuperZubboUsed());
    EXPECT_EQ(scene.SpentProjectilesCount(), 1);
    EXPECT_EQ(scene.EarnedStarsCount(), 3);
    auto info = Player::GetLevelInfo(GameMode::Classic, 0);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->receivedStars, 3);
}

// A level without targets: the automatic finish after the booster has nothing to aim at and still ends.
TEST_F(LevelSceneTest, TheAutomaticFinishEndsEvenWithNothingToAimAt) {
    WriteLevel("L0", GameMode::Classic, 1, Bodies::Body({Bodies::Floor(), Bodies::Cannon(0, true)}), 1);
    LevelScene& scene = StartLevelScene(GameMode::Classic, 0);
    LevelInPlay& level = LevelOf(scene);
    Fire(false);
    ASSERT_TRUE(RunUntil(
        [] {
            return SuperZubboPopup::Protoform.HasInstance() &&
                   SuperZubboPopup::Protoform.Instance()->IsShown();
        },
        5.0));
    SuperZubboPopup::Protoform.Instance()->Hide(SuperZubboPopup::HideResult::GetForFree);
    ASSERT_TRUE(RunUntil([&] { return defeats > 0; }, 30.0)) << "the automatic finish ends";
    EXPECT_EQ(victories, 0);
    EXPECT_EQ(runOuts, 1);
    EXPECT_FALSE(level.IsWon());
}

// A super figure flying back into a cannon gives the level its shot back, but it was never counted as
// spent, so the shots spent stay as they were.
TEST_F(LevelSceneTest, ASuperFigureBackInACannonDoesNotLowerTheShotsSpent) {
    WriteLevel("M0", GameMode::MultiCannon, 1,
               Bodies::Body({Bodies::Floor(), Bodies::Cannon(0, true), Bodies::Cannon(12, false, 16),
                             Bodies::Target(8)}),
               1);
    LevelScene& scene = StartLevelScene(GameMode::MultiCannon, 0);
    LevelInPlay& level = LevelOf(scene);
    Fire(false);
    ASSERT_TRUE(RunUntil(
        [] {
            return SuperZubboPopup::Protoform.HasInstance() &&
                   SuperZubboPopup::Protoform.Instance()->IsShown();
        },
        5.0));
    ASSERT_EQ(scene.SpentProjectilesCount(), 1);
    Objects::ICannonProjectile* super = nullptr;
    Objects::CannonBase::EventShotEnd::Action onShot{
        [&super](Objects::ICannonProjectile* p, Objects::CannonBase::Trajectory) { super = p; }};
    Objects::CannonBase::EventShotEnd::Subscribe(onShot);
    SuperZubboPopup::Protoform.Instance()->Hide(SuperZubboPopup::HideResult::GetForFree);
    ASSERT_TRUE(RunUntil([&] { return super != nullptr; }, 5.0)) << "the automatic finish fires";
    Objects::CannonBase::EventShotEnd::Unsubscribe(onShot);
    Deliver();
    const int shotsLeft = level.ProjectilesCount();
    auto* body = dynamic_cast<Tumblix::Level::ProjectileBase*>(super)->PhysicalBody();
    Objects::CannonBase::EventCollisionWithProjectile::Register(level.Cannons()[1], body);
    Deliver();
    EXPECT_EQ(level.ProjectilesCount(), shotsLeft + 1) << "the level counts it back";
    EXPECT_EQ(scene.SpentProjectilesCount(), 1);
}

} // namespace
} // namespace Tumblix::Testing
