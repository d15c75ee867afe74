#include "game/level/Objects/Gem.h"
#include "game/shell/Modes/BonusLevelConfig.h"
#include "tests/game/play/PlayFixture.h"

#include <fstream>

namespace Tumblix::Testing {
namespace {

using LevelInPlay = Tumblix::Level::Level;
namespace Objects = Tumblix::Level::Objects;

struct BonusLevelSceneTest : PlayFixture {
    ~BonusLevelSceneTest() override {
        SetLastChances(2, 3);
        BonusLevelConfig::Asset.Forget();
    }
    void SetLastChances(int count, int added) {
        std::ofstream(Content() / "BonusLevel.json")
            << "{\"lastChancesCount\": " << count << ", \"addedProjectiles\": " << added << "}";
        BonusLevelConfig::Asset.Forget();
    }
    BonusLevelScene& Start() {
        WriteLevel("Bonus", GameMode::BonusBig, 1, Bodies::OneTarget(), 1);
        auto data = std::make_shared<BonusLevelScene::BonusLevelTransferData>();
        data->bonusLevelType = GameMode::BonusBig;
        Core::SwitcherScenes::SwitchScene(Core::LinkScene{"Scenes/BonusLevel"}, data);
        EXPECT_TRUE(RunUntil([] {
            auto* scene = dynamic_cast<BonusLevelScene*>(Core::SwitcherScenes::Current());
            LevelInPlay* level = scene ? scene->level.Get() : nullptr;
            return level && level->CurrentCannon() &&
                   level->CurrentCannon()->CurrentState() == Objects::CannonBase::State::AwaitingInput;
        }));
        return *dynamic_cast<BonusLevelScene*>(Core::SwitcherScenes::Current());
    }
    static bool Shown(LevelPopup<bool>* popup) { return popup && popup->IsShown(); }
    static bool ResultShown() {
        return BonusLevelCompletedPopup::Protoform.HasInstance() &&
               BonusLevelCompletedPopup::Protoform.Instance()->IsShown();
    }
};

// Out of shots: a last chance is offered while some are left; refused, or with none configured, the level
// ends on the gems result all the same.
TEST_F(BonusLevelSceneTest, LastChancesAreOfferedUpToTheConfiguredCount) {
    struct Case {
        int chances;
        bool accept;
        bool offered;
    };
    for (const Case c : {Case{0, false, false}, Case{2, false, true}, Case{2, true, true}}) {
        SCOPED_TRACE(c.chances);
        SCOPED_TRACE(c.accept);
        SetLastChances(c.chances, 3);
        BonusLevelScene& scene = Start();
        LevelInPlay& level = *scene.level.Get();
        defeats = victories = 0;
        Fire(false);
        ASSERT_TRUE(RunUntil([&] { return runOuts > 0; }, 3.0));
        runOuts = 0;
        auto* offer = BonusLevelLastChancePopup::Protoform.HasInstance()
                          ? BonusLevelLastChancePopup::Protoform.Instance()
                          : nullptr;
        Step();
        EXPECT_EQ(Shown(offer), c.offered);
        if (c.offered)
            offer->Hide(c.accept);
        if (c.accept) {
            ASSERT_TRUE(RunUntil([&] { return level.ProjectilesCount() == 3; }, 10.0)) << "three shots added";
            EXPECT_EQ(scene.UsedLastChancesCount(), 1);
            ASSERT_TRUE(RunUntil([&] { return victories + defeats > 0; }, 20.0))
                << "the automatic finish ends";
        } else {
            ASSERT_TRUE(RunUntil([&] { return defeats > 0; }, 3.0));
        }
        ASSERT_TRUE(RunUntil(ResultShown, 3.0)) << "every finish ends on the gems result";

        for (Orvo::Scene* loaded : engine.loadedScenes())
            engine.UnloadScene(*loaded);
        BonusLevelCompletedPopup::Protoform.DestroyInstance();
        BonusLevelLastChancePopup::Protoform.DestroyInstance();
        UiLastChanceProjectilesAdding::Protoform.DestroyInstance();
        UiLevel::Protoform.DestroyInstance();
        Core::SwitcherScenes::ResetForTests();
        Step();
    }
}

// Gems still flying at the finish are credited at once; their later arrival credits nothing more.
TEST_F(BonusLevelSceneTest, GemsStillFlyingAtTheFinishAreCreditedOnce) {
    BonusLevelScene& scene = Start();
    const int before = Player::Gems();
    Objects::Gem::EventFlightStart::Register();
    Objects::Gem::EventFlightStart::Register();
    Objects::Gem::EventFlightEnd::Register();
    Deliver();
    EXPECT_EQ(Player::Gems(), before + 1);
    Objects::Target::EventCollidedWithProjectile::Register(scene.level.Get()->ActiveTargets().front());
    Deliver();
    EXPECT_EQ(Player::Gems(), before + 2);
    Objects::Gem::EventFlightEnd::Register();
    Deliver();
    EXPECT_EQ(Player::Gems(), before + 2);
    EXPECT_EQ(scene.CollectedGemsCount(), 2);
    ASSERT_TRUE(RunUntil(ResultShown, 3.0));
}

} // namespace
} // namespace Tumblix::Testing
