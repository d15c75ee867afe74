/*
 * Tests the level selection screen against a catalogue of its own, so page counts and level
 * numbers do not depend on the shipped levels. The fixture points the resources at a temporary
 * copy of the content, reloads the levels container, and puts both back after each test. A test
 * first sets the player's progress, then shows the screen and steps the engine so that the pages
 * get filled, and finally reads the page objects or moves the content by hand. The screen keeps a
 * few page objects and refills them as the position changes, which is why the helpers look pages
 * up by index and active state.
 */
#include "game/shell/Screens/UiLevelSelection.h"

#include "game/level/LevelsRepository/LevelsContainer.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Scenes/MainScene.h"
#include "game/shell/Scenes/ShellScenes.h"
#include "tests/game/shell/Screens/ScreensFixture.h"

#include <fstream>

namespace {

using Tumblix::GameMode;
using Tumblix::LevelButton;
using Tumblix::LevelsGrid;
using Tumblix::UiLevelSelection;
using Tumblix::LevelsRepository::LevelsContainer;

// The shipped content (copied: the resources refuse files outside their root) with a catalogue of 25
// classic levels, where levels 2 and 6 hold a gem, and 100 ricochet levels.
struct LevelSelectionContent {
    TestSupport::TempDir dir{"level_selection"};
    LevelSelectionContent() {
        std::filesystem::copy(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content", dir.path(),
                              std::filesystem::copy_options::recursive);
        // The catalogue is the test's own, not the shipped levels.
        std::filesystem::remove_all(dir.path() / "LevelsRepository");
        const std::filesystem::path headers = dir.path() / "LevelsRepository" / "Headers";
        std::filesystem::create_directories(headers);
        // Writes one header file; `i` counts from zero, so i = 5 gives title "L5", order 5 and
        // hasGem true, which the player sees as level 6.
        auto header = [&](GameMode mode, int i, bool gem) {
            // The stream is a temporary that closes at the end of the statement, so the file is
            // complete before anything loads it.
            std::ofstream(headers /
                          ("m" + std::to_string(static_cast<int>(mode)) + "_" + std::to_string(i) + ".json"))
                << R"({"title": "L)" << i << R"(", "mode": )" << static_cast<int>(mode) << R"(, "order": )"
                << i << R"(, "hasGem": )" << (gem ? "true" : "false") << "}";
        };
        for (int i = 0; i < 25; ++i)
            header(GameMode::Classic, i, i == 1 || i == 5);
        for (int i = 0; i < 100; ++i)
            header(GameMode::Ricochet, i, false);
    }
};

struct UiLevelSelectionTest : Tumblix::Testing::ScreensFixture {
    // Shared by all tests of the suite and owned through SetUpTestSuite and TearDownTestSuite; a
    // test that changed these files would affect the ones after it.
    static inline LevelSelectionContent* content = nullptr;
    std::vector<std::pair<GameMode, int>> chosen;

    static void SetUpTestSuite() { content = new LevelSelectionContent; }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    UiLevelSelectionTest() {
        // The root has to be switched before LoadData, which otherwise would read the levels of
        // the previous root.
        Orvo::Resources::SetContentRoot(content->dir.path());
        LevelsContainer::LoadData();
    }
    ~UiLevelSelectionTest() override {
        // The screen goes first, while the catalogue it was filled from is still loaded; then the
        // old root and its levels return for tests of other suites.
        UiLevelSelection::Protoform.DestroyInstance();
        Orvo::Resources::SetContentRoot(previousRoot);
        LevelsContainer::LoadData();
    }

    UiLevelSelection& Shown(GameMode mode) {
        UiLevelSelection* screen = UiLevelSelection::Protoform.Instance();
        // An ASSERT macro returns without a value, so it cannot be used in a function that returns
        // a reference.
        EXPECT_NE(screen, nullptr) << "the template \"UiLevelSelection\" loads";
        // No UI system lays the content out here: the test moves it itself.
        screen->scrollRect->SetEnabled(false);
        screen->Show(
            mode, [](std::any) {}, [this](GameMode m, int i) { chosen.emplace_back(m, i); });
        Step(0.02, 2); // the pages are filled at the scheduler's next tick
        return *screen;
    }
    static std::vector<int> Pages(UiLevelSelection& screen) {
        std::vector<int> shown;
        for (const auto& g : screen.grids)
            if (g->sceneObject().activeSelf())
                shown.push_back(g->Index);
        // The order of the page objects says nothing about the pages they show once some were
        // refilled, so the indices are sorted for comparison.
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    static LevelsGrid* GridShowing(UiLevelSelection& screen, int page) {
        for (const auto& g : screen.grids)
            if (g->Index == page && g->sceneObject().activeSelf())
                return g.Get();
        return nullptr;
    }
    // Moves the content so that the page position is `page` (fractions in between), as a drag does.
    static void ScrollTo(UiLevelSelection& screen, float page) {
        Orvo::UiRect* content = screen.contentAnchor.Get();
        const float w = screen.grids.front()->RectTransform()->rect().width;
        // Half a page and the leading space are the offset of page 0. With a width of 1000, a
        // space of 100 and page 2, x is -500 - 100 - 2000 = -2600.
        content->SetAnchoredPosition(
            {-0.5f * w - screen.SpaceWidth() - page * w, content->anchoredPosition().y});
        // The scroll rect is disabled, so its event is raised by hand. The zero vector carries no
        // position; the expected page follows from the content's anchored position.
        screen.scrollRect->onValueChanged.Invoke(Orvo::Vector2{});
    }
};

// A page holds ten levels, so 25 levels make three pages and the last one uses five buttons, for
// levels 21 to 25.
TEST_F(UiLevelSelectionTest, PagesFollowTheLevelCountAndTheLastPageHidesItsSpareButtons) {
    UiLevelSelection& screen = Shown(GameMode::Classic);
    EXPECT_EQ(screen.GridsCount(), 3);
    EXPECT_EQ(screen.Placeholders().size(), 3u);
    EXPECT_EQ(Pages(screen), (std::vector<int>{0, 1, 2})) << "the first page fills pages 0 to 2";
    LevelsGrid* last = GridShowing(screen, 2);
    ASSERT_NE(last, nullptr);
    int active = 0;
    for (const auto& b : last->buttons)
        active += b->sceneObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 5);
    EXPECT_EQ(Text(last->buttons[0]->sceneObject(), "Number"), "21");

    // Another mode reuses the slots and page objects.
    screen.Hide({});
    // Shown returns the same instance, so `screen` stays valid; 100 levels make ten pages.
    Shown(GameMode::Ricochet);
    EXPECT_EQ(screen.GridsCount(), 10);
    EXPECT_EQ(screen.Placeholders().size(), 10u);
}

// With levels 0 to 94 won, the next one is index 95 on page 9. The window of three pages cannot
// reach past the end, so it shows 7 to 9 instead of 8 to 10.
TEST_F(UiLevelSelectionTest, ItOpensOnTheNextLevelsPageAndScrollingRefillsOnlyThePagesThatLeftTheWindow) {
    for (int i = 0; i < 95; ++i)
        Tumblix::Player::CompleteLevel(GameMode::Ricochet, i, 1);
    UiLevelSelection& screen = Shown(GameMode::Ricochet);
    EXPECT_EQ(Pages(screen), (std::vector<int>{7, 8, 9})) << "the last page of ten";

    LevelsGrid* seven = GridShowing(screen, 7);
    LevelsGrid* eight = GridShowing(screen, 8);
    // Around page 7 the window is 6 to 8: page 9 drops out and page 6 comes in, while 7 and 8 must
    // not be rebuilt in other objects.
    ScrollTo(screen, 7.0f);
    EXPECT_EQ(Pages(screen), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(GridShowing(screen, 7), seven) << "a page still in the window keeps its object";
    EXPECT_EQ(GridShowing(screen, 8), eight);

    // 5.2 rounds to page 5, with one neighbour on either side.
    ScrollTo(screen, 5.2f);
    EXPECT_EQ(Pages(screen), (std::vector<int>{4, 5, 6}));
    // Halfway between two pages goes to the even one.
    ScrollTo(screen, 2.5f);
    EXPECT_EQ(screen.ClosestGridIndex(), 2);
    ScrollTo(screen, 3.5f);
    EXPECT_EQ(screen.ClosestGridIndex(), 4);
    ScrollTo(screen, 40.0f);
    EXPECT_EQ(screen.ClosestGridIndex(), 9) << "past the end is the last page";
}

// No level is left to be the next one here, so the screen has to fall back to the last page, index
// 2, rather than point past the end.
TEST_F(UiLevelSelectionTest, AModeWhoseLevelsAreAllWonOpensOnItsLastPage) {
    for (int i = 0; i < 25; ++i)
        Tumblix::Player::CompleteLevel(GameMode::Classic, i, 3);
    EXPECT_EQ(Pages(Shown(GameMode::Classic)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(UiLevelSelection::Protoform.Instance()->ClosestGridIndex(), 2);
}

TEST_F(UiLevelSelectionTest, ButtonsShowStarsStateAndTheGemsStillToCollect) {
    Tumblix::Player::CompleteLevel(GameMode::Classic, 0, 3);
    Tumblix::Player::CompleteLevel(GameMode::Classic, 1, 1);
    Tumblix::Player::CollectGemOnLevel(GameMode::Classic, 1);
    UiLevelSelection& screen = Shown(GameMode::Classic);
    LevelsGrid* first = GridShowing(screen, 0);
    ASSERT_NE(first, nullptr);
    struct Case {
        int level;
        int stars;
        bool interactable;
        bool gem;
        bool lock;
    };
    // Levels count from zero. Index 2 is the first one not won, so it is open without stars, and
    // those after it are locked.
    const Case cases[] = {{0, 3, true, false, false},
                          {1, 1, true, false, false}, // won, gem taken
                          {2, 0, true, false, false}, // the next one
                          {3, 0, false, false, true},
                          {5, 0, false, true, true}}; // not reached, holds a gem
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Page 0 starts at level 0, so the level index is also the button index.
        LevelButton& button = *first->buttons[static_cast<size_t>(c.level)].Get();
        EXPECT_EQ(Text(button.sceneObject(), "Number"), std::to_string(c.level + 1));
        int stars = 0;
        for (const auto& star : button.stars)
            stars += star->sceneObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(stars, c.stars);
        EXPECT_EQ(button.button->interactable(), c.interactable);
        EXPECT_EQ(button.gemIcon->activeSelf(), c.gem);
        EXPECT_EQ(Object(button.sceneObject(), "Lock")->activeSelf(), c.lock);
    }
    first->UseDebugUnlock();
    // Index 4 lies beyond the next level, so it was locked until the debug unlock.
    EXPECT_TRUE(first->buttons[4]->button->interactable());
}

// Both ways out end in the same completion, which must run once even though the click comes after
// the key has already been handled.
TEST_F(UiLevelSelectionTest, TheBackKeyAndTheBackButtonInOneFrameLeaveOnce) {
    int hidden = 0;
    UiLevelSelection* screen = UiLevelSelection::Protoform.Instance();
    ASSERT_NE(screen, nullptr);
    screen->Show(
        GameMode::Classic, [&](std::any) { ++hidden; }, [](GameMode, int) {});
    Step(0.02, 2);
    input.PushKey(Orvo::KeyId::Escape, true);
    Step();
    Click(screen->sceneObject(), "Safe/Back");
    input.PushKey(Orvo::KeyId::Escape, false);
    Step();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(screen->sceneObject().activeSelf());
}

TEST_F(UiLevelSelectionTest, ChoosingALevelStartsItThroughTheMenuScene) {
    std::vector<std::pair<std::string, std::shared_ptr<Core::ITransfer>>> switches;
    // Records the scene switches with their data, so that the test can check what the menu asked
    // for.
    Tumblix::ShellScenes::observer = [&](const std::string& path,
                                         const std::shared_ptr<Core::ITransfer>& data,
                                         bool) { switches.emplace_back(path, data); };
    Tumblix::Player::CompleteLevel(GameMode::Classic, 0, 2);
    Tumblix::MainScene& scene = engine.CreateObject("MainScene").AddComponent<Tumblix::MainScene>();
    scene.levelScene = {"Scenes/Level"};
    scene.ChangeScreen(Tumblix::ScreenRoute::ToMode, GameMode::Classic);
    Step(0.02, 2);
    UiLevelSelection& screen = *UiLevelSelection::Protoform.Instance();
    // Button 1 is the level after the one just won, hence open; the page exists only after the
    // steps above.
    GridShowing(screen, 0)->buttons[1]->button->onClick.Invoke();
    // The observer refers to a local vector, so it is cleared before the first ASSERT can leave
    // the test.
    Tumblix::ShellScenes::observer = nullptr;
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].first, "Scenes/Level");
    auto* level = dynamic_cast<Tumblix::LevelTransferData*>(switches[0].second.get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->mode, GameMode::Classic);
    EXPECT_EQ(level->index, 1);
    EXPECT_TRUE(screen.sceneObject().activeSelf()) << "the screen stays until the menu has faded out";
    // Called by hand in place of the end of the fade; only then may the screen disappear.
    scene.EndFadeOut();
    EXPECT_FALSE(screen.sceneObject().activeSelf());
}

} // namespace
