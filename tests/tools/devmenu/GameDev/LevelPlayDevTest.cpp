// The developer page and the debug panel over the shipped level scene: the running level answers them.
#include "engine/render/Material.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTextField.h"
#include "game/play/Camera/Background.h"
#include "tests/game/play/PlayFixture.h"
#include "tools/devmenu/ColorSchemes/ColorScheme.h"
#include "tools/devmenu/ColorSchemes/ColorSchemeManager.h"
#include "tools/devmenu/DevMenu/DevMenuManager.h"
#include "tools/devmenu/DevMenu/DevWidgetViews.h"
#include "tools/devmenu/GameDev/DebugPanel.h"
#include "tools/devmenu/GameDev/GameDevBootstrap.h"
#include "tools/devmenu/GameDev/TumblixDevContent.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"

namespace Tumblix::Testing {
namespace {

using namespace Modules::DevMenu;

struct LevelPlayDevTest : PlayFixture {
    std::unique_ptr<GameDev::TumblixDevContent> page;

    LevelPlayDevTest() {
        GameDev::RegisterGameDevTypes();
        Level::PlaceDebugPanelInLevelScenes();
        page = std::make_unique<GameDev::TumblixDevContent>();
        DevMenuManager::Initialize(*page);
    }
    ~LevelPlayDevTest() override {
        Deliver();
        page.reset();
    }
    template <class V>
    V& View(const std::string& label) {
        for (const auto& w : page->Widgets)
            if (w->Label == label && w->InstantiatedWidget())
                if (V* view = w->InstantiatedWidget()->GetComponent<V>())
                    return *view;
        throw std::runtime_error("no view for " + label);
    }
    template <class T>
    T* InScene() {
        for (Orvo::Scene* scene : engine.loadedScenes())
            for (Orvo::SceneObject* root : scene->GetRootObjects())
                if (T* found = root->GetComponentInChildren<T>(true))
                    return found;
        return nullptr;
    }
};

TEST_F(LevelPlayDevTest, TheRunningLevelTakesTheFinishDelayTheBackdropColourAndTheAddedShots) {
    WriteLevel("One", GameMode::Classic, 1, Bodies::OneTarget(), 3);
    LevelScene& scene = StartLevelScene(GameMode::Classic, 0);
    Level::Level& level = LevelOf(scene);
    const int shots = level.ProjectilesCount();

    View<UIInputWidget>("Level finish delay").inputField->onEndEdit.Invoke("2.5");
    auto& picker = *View<UIColorWidget>("Background").colorPicker;
    picker.SetCurrentColor({0, 1, 0, 1});
    picker.SendChangedEvent();
    View<UIButtonWidget>("AbbZubbos").button->onClick.Invoke();
    Deliver();

    EXPECT_FLOAT_EQ(scene.secondsToFinishLevel, 2.5f);
    EXPECT_EQ(level.ProjectilesCount(), shots + 100);
    Background* backdrop = InScene<Background>();
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(backdrop->AppliedMaterial(), nullptr);
    EXPECT_EQ(backdrop->AppliedMaterial()->color(), Orvo::Color(0, 1, 0, 1));
}

// The shipped "Level" scheme names the "LevelBackground" material: picking a preset recolours the backdrop
// of the running level.
TEST_F(LevelPlayDevTest, AColourSchemePresetRecoloursTheRunningLevelsBackdrop) {
    WriteLevel("One", GameMode::Classic, 1, Bodies::OneTarget(), 3);
    StartLevelScene(GameMode::Classic, 0);
    Background* backdrop = InScene<Background>();
    ASSERT_TRUE(backdrop && backdrop->AppliedMaterial());
    auto scheme = Modules::UaMenu::ColorSchemes::ColorSchemeManager::GetScheme("level-colors");
    ASSERT_NE(scheme, nullptr);
    scheme->SetActivePreset(1); // "Night"
    EXPECT_EQ(backdrop->AppliedMaterial()->color(), Orvo::Color(0.08f, 0.1f, 0.25f, 1));
    scheme->SetActivePreset(0); // "Day"
    EXPECT_EQ(backdrop->AppliedMaterial()->color(), Orvo::Color(0.55f, 0.78f, 0.95f, 1));
}

TEST_F(LevelPlayDevTest, TheDebugPanelMovesBetweenLevelsAndStaysInsideTheListAtItsEnds) {
    for (int order = 1; order <= 3; ++order)
        WriteLevel("L" + std::to_string(order), GameMode::Classic, order, Bodies::OneTarget());
    LevelScene& scene = StartLevelScene(GameMode::Classic, 0);
    Level::DebugPanel* panel = InScene<Level::DebugPanel>();
    ASSERT_NE(panel, nullptr) << "the level scene carries the panel";
    EXPECT_EQ(&panel->sceneObject().scene(), &scene.sceneObject().scene());
    EXPECT_EQ(panel->idLabel->text(), "# 1");
    EXPECT_EQ(panel->nameLabel->text(), "Id: L1");

    auto press = [&](Orvo::UiButton& button) {
        button.onClick.Invoke();
        Deliver();
        RunUntil([&] { return Ready(); }, 10.0);
        return scene.CurrentLevelIndex();
    };
    Orvo::UiButton& prevs = *panel->prevsButton;
    Orvo::UiButton& next = *panel->nextButton;
    EXPECT_EQ(press(prevs), 0) << "nothing before the first level";
    EXPECT_EQ(press(next), 1);
    EXPECT_EQ(press(next), 2);
    EXPECT_EQ(panel->idLabel->text(), "# 3");
    EXPECT_EQ(panel->nameLabel->text(), "Id: L3");
    EXPECT_EQ(press(next), 2) << "nothing after the last level";
    EXPECT_TRUE(LevelOf(scene).LoadError().empty());
    EXPECT_EQ(press(prevs), 1);
}

} // namespace
} // namespace Tumblix::Testing
