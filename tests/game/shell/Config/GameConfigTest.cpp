/*
 * Checks how the game's configuration is looked up: time scales with a static override,
 * backgrounds chosen by mode and level, mode names against indexes, and screens built from
 * templates. Small JSON written in the tests pins down the lookup rules, while the shipped assets
 * are tested for being complete and loadable. The time scale overrides outlive a single call, so
 * the fixture clears them after a test. The screen tests follow one path: the first request builds
 * a copy, later requests return it, and destroying it lets a new one be built.
 */
#include "game/shell/Config/GameConfig.h"

#include "game/shell/Config/Backgrounds.h"
#include "game/shell/Config/GameModeExtension.h"
#include "game/shell/Config/ResourceAsset.h"
#include "game/shell/Ui/UiWaiting.h"
#include "tests/game/shell/ShellFixture.h"

#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>

namespace {

using Tumblix::Backgrounds;
using Tumblix::GameConfig;
using Tumblix::GameMode;
using Tumblix::GameModeExtension;

// The overrides are set through static calls and would carry over into the next test. Zero means
// no override, so the destructor brings back the authored speeds even when an assertion ended the
// test early.
struct GameConfigTest : Tumblix::Testing::ShellFixture {
    ~GameConfigTest() override {
        GameConfig::SetGuiTimeScale(0.0f);
        GameConfig::SetGameplayTimeScale(0.0f);
    }
};

TEST_F(GameConfigTest, TheInterfaceSpeedIsTheOverrideUnlessItIsZero) {
    EXPECT_FLOAT_EQ(GameConfig::GuiTimeScale(), GameConfig::Instance().guiTimeScale);
    GameConfig::SetGuiTimeScale(3.0f);
    EXPECT_FLOAT_EQ(GameConfig::GuiTimeScale(), 3.0f);
    // The literal becomes the smallest positive float, about 1.4e-45, so an exact comparison with
    // zero would take it for an override.
    GameConfig::SetGuiTimeScale(1e-45f); // approximately 0
    EXPECT_FLOAT_EQ(GameConfig::GuiTimeScale(), GameConfig::Instance().guiTimeScale);
}

TEST_F(GameConfigTest, EveryPlayedModeHasItsAuthoredTimeScaleUntilOverridden) {
    ASSERT_TRUE(GameConfig::DoesInstanceExist());
    for (GameMode mode : {GameMode::Classic, GameMode::MultiCannon, GameMode::Ricochet, GameMode::BonusBig,
                          GameMode::BonusMedium}) {
        SCOPED_TRACE(GameModeExtension::ToName(mode));
        const auto& scales = GameConfig::Instance().timeScales;
        auto it =
            std::find_if(scales.begin(), scales.end(), [mode](const auto& e) { return e.mode == mode; });
        // Stops the test here, because the lines below dereference the iterator.
        ASSERT_NE(it, scales.end()) << "authored";
        EXPECT_FLOAT_EQ(GameConfig::GetGameplayTimeScale(mode), it->timeScale);
        GameConfig::SetGameplayTimeScale(0.5f);
        EXPECT_FLOAT_EQ(GameConfig::GetGameplayTimeScale(mode), 0.5f);
        // The override takes no mode, so it applies to whichever mode is asked for. Left at 0.5,
        // it would spoil the first expectation of the next mode in the loop.
        GameConfig::SetGameplayTimeScale(0.0f);
        EXPECT_FLOAT_EQ(GameConfig::GetGameplayTimeScale(mode), it->timeScale)
            << "0 restores the authored one";
    }
    // The loop compares the getter with the table it reads from and would accept other numbers
    // there; this line fixes one authored value.
    EXPECT_FLOAT_EQ(GameConfig::GetGameplayTimeScale(GameMode::Ricochet), 1.2f);
}

TEST_F(GameConfigTest, ABackgroundHoldsFromItsLevelUpToTheNextEntry) {
    // Mode 3 is the one asked for below as Ricochet. Its entries start at levels 0, 5 and 10, and
    // no other mode has a group.
    Backgrounds backgrounds = Orvo::FromJsonText<Backgrounds>(R"({"backgrounds": [
        {"gameMode": 3, "backgrounds": [{"levelIndex": 0, "background": "A"}, {"levelIndex": 5, "background": "B"},
                                         {"levelIndex": 10, "background": "C"}]}]})");
    struct Case {
        int level;
        const char* expected;
    };
    // Level 4 is the last one before B starts at 5, level 7 lies between two entries, level 10
    // hits its entry exactly, and 99 shows that the last entry has no upper end.
    for (Case c : {Case{0, "A"}, Case{4, "A"}, Case{7, "B"}, Case{10, "C"}, Case{99, "C"}}) {
        auto* found = backgrounds.Get(GameMode::Ricochet, c.level);
        ASSERT_NE(found, nullptr) << c.level;
        EXPECT_EQ(found->ResourcePath(), c.expected) << c.level;
    }
    EXPECT_EQ(backgrounds.Get(GameMode::Classic, 0), nullptr) << "a mode without a group";
}

TEST_F(GameConfigTest, TheShippedBackgroundsStartEveryModeAtLevelZeroAndExist) {
    Backgrounds& shipped = Backgrounds::Asset.Value();
    for (GameMode mode : {GameMode::Classic, GameMode::MultiCannon, GameMode::Ricochet, GameMode::BonusBig,
                          GameMode::BonusMedium}) {
        auto* link = shipped.Get(mode, 0);
        ASSERT_NE(link, nullptr) << GameModeExtension::ToName(mode);
        // A link can be present and still name a resource that is gone, so the path is loaded as
        // well.
        EXPECT_TRUE(Orvo::Template::Load(link->ResourcePath())) << link->ResourcePath();
    }
}

TEST_F(GameConfigTest, ModeNamesAndIndexesMapBothWays) {
    EXPECT_EQ(GameModeExtension::Names.size(), 6u);
    // Goes from index to mode and back, so two names that shared a mode would fail for one of
    // their indexes.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(GameModeExtension::ToNameIndex(GameModeExtension::FromNameIndex(i)), i);
    EXPECT_EQ(GameModeExtension::FromNameIndex(-1), GameMode::None);
    EXPECT_EQ(GameModeExtension::FromNameIndex(6), GameMode::None);
    // The value 9 belongs to no named mode, and the answer is -1 rather than an index that could
    // be used by mistake.
    EXPECT_EQ(GameModeExtension::ToNameIndex(static_cast<GameMode>(9)), -1);
    EXPECT_EQ(GameModeExtension::FromName("MultiCannon"), GameMode::MultiCannon);
    // Names match by exact case, and an unknown name gives None instead of an error.
    EXPECT_EQ(GameModeExtension::FromName("multicannon"), GameMode::None);
    EXPECT_TRUE(GameModeExtension::IsBonus(GameMode::BonusBig));
    EXPECT_TRUE(GameModeExtension::IsBonus(GameMode::BonusMedium));
    EXPECT_FALSE(GameModeExtension::IsBonus(GameMode::Ricochet));
}

TEST_F(GameConfigTest, AScreenTemplateHasOneLiveCopyUntilItIsDestroyed) {
    TestSupport::TempDir dir("screens");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the content root is pointed at it.
    std::ofstream(dir.path() / "Waiting.json") << R"({"name": "Waiting", "active": false,
        "components": [{"type": "UiCanvas"}, {"type": "UiHitTester"}, {"type": "UiWaiting"}]})";
    Orvo::Resources::SetContentRoot(dir.path());
    Tumblix::ResourceScenePiece<Tumblix::Ui::UiWaiting> piece("Waiting");
    Tumblix::Ui::UiWaiting* first = piece.Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(piece.Instance(), first);
    piece.DestroyInstance();
    // The copy is checked for being gone after a frame has run, not straight after the call.
    Step();
    EXPECT_FALSE(piece.HasInstance());
    Tumblix::Ui::UiWaiting* second = piece.Instance();
    // Tested for null and not compared with the first pointer, which is stale by now and whose
    // address could be used again.
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(piece.HasInstance());
    EXPECT_EQ(Tumblix::Ui::UiWaiting::Protoform.path, "UiWaiting");

    Tumblix::ResourceScenePiece<Tumblix::Ui::UiWaiting> missing("Nowhere");
    EXPECT_EQ(missing.Instance(), nullptr);
}

TEST_F(GameConfigTest, TheShippedWaitingOverlayShowsAndHandsBackTheResult) {
    Orvo::Camera& camera = engine.CreateObject("Main Camera").AddComponent<Orvo::Camera>();
    camera.sceneObject().SetTag("MainCamera");
    Tumblix::Ui::UiWaiting* waiting = Tumblix::Ui::UiWaiting::Protoform.Instance();
    ASSERT_NE(waiting, nullptr);
    ASSERT_NE(waiting->data, nullptr);
    // The outer optional tells a callback that never ran from one that ran with an empty value.
    std::optional<std::any> result;
    waiting->Show([&](std::any r) { result = std::move(r); });
    EXPECT_FLOAT_EQ(waiting->backAlpha, 0.65f) << "the authored alpha, taken when created";
    Step(0.05, 10);
    // The value given to Hide is what the callback receives. Ten more steps of 0.05 s leave time
    // for the overlay to close before the result is read.
    waiting->Hide(true);
    Step(0.05, 10);
    ASSERT_TRUE(result.has_value());
    // The cast throws if the value comes back as anything other than a bool.
    EXPECT_TRUE(std::any_cast<bool>(*result));
    EXPECT_FALSE(waiting->sceneObject().activeSelf());
    // Protoform is static, so a copy left here could be met by a later test in the same process.
    Tumblix::Ui::UiWaiting::Protoform.DestroyInstance();
}

} // namespace
