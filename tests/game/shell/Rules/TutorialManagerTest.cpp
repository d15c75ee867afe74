/*
 * Tests the shooting tutorial, which ends when the hero's body touches the target, along with two
 * other offers that depend on stored progress: the free skin and the booster for a video.
 * Collisions are raised as global events with a pair of bodies, and the tutorial listens to them
 * only while it runs. Completed tutorials are kept in the preference store, which is what stops a
 * second start.
 */
#include "game/shell/Rules/TutorialManager.h"

#include "game/level/Objects/ClassicCannon.h"

#include "game/shell/Rules/FreeSkin.h"
#include "game/shell/Rules/SuperZubboConfig.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using Tumblix::TutorialManager;
using Tumblix::TutorialType;
using Tumblix::PhysicalSystem::CollisionStarted;
using Tumblix::PhysicalSystem::CollisionStartInfo;
using Tumblix::PhysicalSystem::PhysicalBody;
using Tumblix::PhysicalSystem::Tag;

struct TutorialManagerTest : Tumblix::Testing::ShellFixture {
    // The engine's scene objects own what these pointers refer to; the fixture only borrows them.
    Tumblix::Level::LevelObject* target = nullptr;
    PhysicalBody* targetBody = nullptr;
    PhysicalBody* hero = nullptr;
    PhysicalBody* plank = nullptr;
    Tumblix::Level::Objects::CannonBase* cannon = nullptr;
    int finished = 0;

    TutorialManagerTest() {
        TutorialManager::Init();
        Orvo::SceneObject& object = engine.CreateObject("Target");
        targetBody = &object.AddComponent<PhysicalBody>();
        target = &object.AddComponent<Tumblix::Level::LevelObject>();
        target->tutorialType = TutorialType::ClassicModeShootingTutorial;
        // A collision names bodies, not level objects, so the target needs this link for a hit on
        // it to be recognised.
        target->physicalBody = Orvo::Ref<PhysicalBody>(targetBody);
        hero = &engine.CreateObject("Hero").AddComponent<PhysicalBody>();
        hero->AddTag(Tag::Zubbo);
        plank = &engine.CreateObject("Plank").AddComponent<PhysicalBody>();
        // The plank carries a tag close to the hero's but not the same one, so it can show that
        // the tutorial tells them apart.
        plank->AddTag(Tag::SuperZubbo);
        cannon = &engine.CreateObject("Cannon").AddComponent<Tumblix::Level::Objects::ClassicCannon>();
    }
    void Hit(PhysicalBody* a, PhysicalBody* b) {
        CollisionStartInfo info;
        info.pair =
            Tumblix::PhysicalSystem::CollisionPair(Orvo::Ref<PhysicalBody>(a), Orvo::Ref<PhysicalBody>(b));
        CollisionStarted::Register(info);
        Deliver();
    }
};

TEST_F(TutorialManagerTest, OnlyTheHeroTouchingTheTargetCompletesTheTutorial) {
    // Init alone has already stored an empty list, before any tutorial was started.
    EXPECT_EQ(Modules::General::CustomPrefstore::GetString(TutorialManager::DataKey),
              R"({"completedTutorials":[]})");
    ASSERT_TRUE(TutorialManager::TryStartAutoaimTutorial(cannon, target, [this] { ++finished; }));
    EXPECT_EQ(cannon->hitTarget.Get(), target);

    Hit(plank, targetBody); // a super figure without the hero tag
    Hit(hero, plank);       // the hero, elsewhere
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(TutorialManager::WasTutorialCompleted(TutorialType::ClassicModeShootingTutorial));

    Hit(targetBody, hero); // either order of the pair
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(TutorialManager::WasTutorialCompleted(TutorialType::ClassicModeShootingTutorial));
    // Completion also releases the cannon, which had been aimed at the target when the tutorial
    // started.
    EXPECT_EQ(cannon->hitTarget.Get(), nullptr);
    // The list stores the number of the enum value, so renumbering TutorialType would change the
    // meaning of saved data.
    EXPECT_EQ(Modules::General::CustomPrefstore::GetString(TutorialManager::DataKey),
              R"({"completedTutorials":[1]})");

    Hit(targetBody, hero);
    EXPECT_EQ(finished, 1) << "no longer listening";
    // Both ways to start take the tutorial's type from the target, so finishing it through one
    // closes the other as well.
    EXPECT_FALSE(TutorialManager::TryStartDragTutorial(target, [this] { ++finished; }))
        << "a completed tutorial does not start again";
}

TEST_F(TutorialManagerTest, AStoppedTutorialHearsNoMore) {
    ASSERT_TRUE(TutorialManager::TryStartDragTutorial(target, [this] { ++finished; }));
    // Stopping ends the listening without marking anything as completed, so the tutorial can be
    // offered again.
    TutorialManager::StopTutorial();
    Hit(targetBody, hero);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(TutorialManager::WasTutorialCompleted(TutorialType::ClassicModeShootingTutorial));
}

TEST_F(TutorialManagerTest, TheFreeSkinIsOfferedOnceEnoughLevelsAreDoneAndUntilOwned) {
    firebase->remote[Tumblix::RemoteKeys::FreeSkinsLevelUnlock] = "3";
    // Index 1 counts as two levels done, one short of the 3 needed; index 2 reaches it.
    Tumblix::Player::CompleteLevel(Tumblix::GameMode::Classic, 1, 3);
    EXPECT_FALSE(Tumblix::FreeSkin::ShouldShowPopup());
    Tumblix::Player::CompleteLevel(Tumblix::GameMode::Classic, 2, 3);
    EXPECT_TRUE(Tumblix::FreeSkin::ShouldShowPopup());
    Tumblix::FreeSkin::Claim(true);
    EXPECT_FALSE(Tumblix::FreeSkin::ShouldShowPopup());
    EXPECT_EQ(Tumblix::Player::CurrentSkin(), Tumblix::FreeSkin::freeSkin);
    // Both conditions are asserted first, because the check after them reads through the pointer
    // and takes the last parameter.
    ASSERT_NE(firebase->Last("unlock_content"), nullptr);
    ASSERT_FALSE(firebase->Last("unlock_content")->parameters.empty());
    EXPECT_EQ(firebase->Last("unlock_content")->parameters.back().second,
              Tumblix::AnalyticsValue(std::string("free")));
}

TEST_F(TutorialManagerTest, BoosterVideoUsesAreCountedPerCalendarDay) {
    using Tumblix::SuperZubboConfig;
    firebase->remote[Tumblix::RemoteKeys::SuperZubboDailyVideoCount] = "2";
    SetNow(Orvo::DateTime(2026, 3, 10, 23, 0, 0));
    EXPECT_TRUE(SuperZubboConfig::IsVideoAvailable());
    SuperZubboConfig::GetForVideo();
    EXPECT_TRUE(SuperZubboConfig::IsVideoAvailable());
    SuperZubboConfig::GetForVideo();
    EXPECT_FALSE(SuperZubboConfig::IsVideoAvailable());
    // 0.9 hours lead to 23:54, and the 0.2 after them to 00:06 on the next date, where the limit
    // of 2 starts afresh.
    AdvanceHours(0.9);
    EXPECT_FALSE(SuperZubboConfig::IsVideoAvailable()) << "still the same day";
    AdvanceHours(0.2);
    EXPECT_TRUE(SuperZubboConfig::IsVideoAvailable()) << "past midnight";
    SuperZubboConfig::GetForVideo();
    // The new day's counter holds this use alone, not the two of the day before.
    EXPECT_EQ(Modules::General::CustomPrefstore::GetInt(SuperZubboConfig::SuperZubbosTodayKey), 1);
    EXPECT_EQ(SuperZubboConfig::Price(), 50);
    EXPECT_FALSE(SuperZubboConfig::WasSuperZubboTutorialCompleted());
    SuperZubboConfig::SetWasSuperZubboTutorialCompleted(true);
    EXPECT_TRUE(SuperZubboConfig::WasSuperZubboTutorialCompleted());
}

} // namespace
