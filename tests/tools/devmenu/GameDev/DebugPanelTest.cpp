// The level debug panel: frame rate, the level's number and title, the jumps it asks for, and the developer
// page's switches that hide it.
#include "tools/devmenu/GameDev/DebugPanel.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/level/LevelsRepository/LevelsContainer.h"
#include "game/play/Hud/UiLevel.h"
#include "game/play/Levels/Level.h"
#include "tests/support/TempDir.h"
#include "tests/tools/devmenu/GameDev/GameDevFixture.h"

#include <fstream>

namespace Tumblix::Testing {
namespace {

// Drives the debug panel in two forms: one wired by hand from bare labels and buttons, and the
// authored template. The first takes steps of known length, registered level events, button
// presses and switches of the developer page, and the result is read from label texts and active
// flags. Level events and level requests are queued, so Deliver has to run between raising one and
// checking its effect. The template test only checks the wiring and whether the build flag decides
// that the panel is active.
struct DebugPanelTest : GameDevFixture {
    Orvo::SceneObject* panelObject = nullptr;
    Level::DebugPanel* panel = nullptr;
    Orvo::UiLabel *fps = nullptr, *id = nullptr, *name = nullptr;
    Orvo::UiButton *prevs = nullptr, *next = nullptr;

    DebugPanelTest() {
        panelObject = &engine.CreateObject("DebugPanel");
        // The object stays inactive until every field is set, so the panel first becomes active
        // with its labels and buttons in place.
        panelObject->SetActive(false);
        auto label = [&](const char* n) {
            return &engine.CreateObject(n, &panelObject->transform()).AddComponent<Orvo::UiLabel>();
        };
        auto button = [&](const char* n) {
            return &engine.CreateObject(n, &panelObject->transform()).AddComponent<Orvo::UiButton>();
        };
        fps = label("Fps");
        id = label("Id");
        name = label("Name");
        prevs = button("Prevs");
        next = button("Next");
        panel = &panelObject->AddComponent<Level::DebugPanel>();
        panel->fpsValueLabel = fps;
        panel->idLabel = id;
        panel->nameLabel = name;
        panel->prevsButton = prevs;
        panel->nextButton = next;
        panelObject->SetActive(true);
    }
};

TEST_F(DebugPanelTest, ShowsTheFrameRateOfEachStretchLongerThanAFifthOfASecond) {
    // Twelve steps of 0.21 / 13 s make about 0.194 s, just under the limit of 0.2 s. The
    // thirteenth brings the stretch to 0.21 s.
    for (int i = 0; i < 12; ++i)
        Step(0.21 / 13);
    EXPECT_EQ(fps->text(), "") << "0.19 s is not enough yet";
    Step(0.21 / 13);
    // 13 / 0.21 is 61.9, which is shown rounded as 62.
    EXPECT_EQ(fps->text(), "62") << "13 frames in 0.21 s";
    // The count starts again from zero once a rate is shown, so frames of one stretch do not leak
    // into the next.
    EXPECT_EQ(panel->framesCount, 0);
    // Game time stopped: the rate is still counted on the real clock.
    Orvo::Time::SetTimeScale(0);
    // Steps of 0.1 s give 10 frames a second. Three of them pass the 0.2 s limit clearly, where
    // two would only just touch it.
    Step(0.1, 3);
    EXPECT_EQ(fps->text(), "10");
}

TEST_F(DebugPanelTest, ShowsTheNumberAndTitleOfTheLoadedLevel) {
    TestSupport::TempDir content{"debugpanel"};
    Orvo::Resources::SetContentRoot(content.path());
    std::filesystem::create_directories(content.path() / "LevelsRepository/Headers");
    // Each title carries its order, so a title taken from the wrong level would show in the label.
    for (int order = 0; order < 3; ++order)
        std::ofstream(content.path() / ("LevelsRepository/Headers/L" + std::to_string(order) + ".json"))
            << "{\"title\": \"Canyon " << order << "\", \"mode\": 1, \"order\": " << order
            << ", \"projectilesCount\": 3}";
    LevelsRepository::LevelsContainer::LoadData();

    Level::Level::EventLoaded::Register(GameMode::Classic, 2);
    Deliver();
    // The event carries an index from zero and the panel shows it counted from one: 2 becomes "#
    // 3".
    EXPECT_EQ(id->text(), "# 3");
    EXPECT_EQ(name->text(), "Id: Canyon 2");

    Level::Level::EventLoaded::Register(GameMode::Classic, 9);
    Deliver();
    EXPECT_EQ(id->text(), "# 10");
    EXPECT_EQ(name->text(), "Id: ") << "a level outside the list has no title";
    // The content root and the level list are shared by the whole process. Both are put back, root
    // first, because LoadData reads from the current root.
    Orvo::Resources::SetContentRoot(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content");
    LevelsRepository::LevelsContainer::LoadData();
}

TEST_F(DebugPanelTest, ButtonsAskForThePreviousAndNextLevel) {
    std::vector<std::string> asked;
    Tumblix::DebugPanel::EventToPrevsLevel::Action onPrevs([&] { asked.push_back("prevs"); });
    Tumblix::DebugPanel::EventToNextLevel::Action onNext([&] { asked.push_back("next"); });
    Tumblix::DebugPanel::EventToPrevsLevel::Subscribe(onPrevs);
    Tumblix::DebugPanel::EventToNextLevel::Subscribe(onNext);
    // Next is pressed before previous, so two swapped buttons would show up as a swapped order in
    // the list.
    next->onClick.Invoke();
    prevs->onClick.Invoke();
    Deliver();
    // The actions write to a local vector, so they must be unsubscribed before the test ends.
    Tumblix::DebugPanel::EventToPrevsLevel::Unsubscribe(onPrevs);
    Tumblix::DebugPanel::EventToNextLevel::Unsubscribe(onNext);
    EXPECT_EQ(asked, (std::vector<std::string>{"next", "prevs"}));
}

TEST_F(DebugPanelTest, FpsSwitchHidesTheRateAloneAndHudSwitchHidesTheLevelHudAndThePanelForGood) {
    UiLevel* hud = UiLevel::Protoform.Instance();
    ASSERT_NE(hud, nullptr);
    // The level HUD is brought up because the HUD switch acts on its pause button, gems panel and
    // shots panel as well as on the debug panel.
    hud->Show(nullptr);
    Step();
    Orvo::SceneObject& pause = hud->buttonPause->sceneObject();
    Orvo::SceneObject& gems = hud->gemsPanel->sceneObject();
    Orvo::SceneObject& shots = hud->projectilesPanel->sceneObject();
    ASSERT_TRUE(pause.activeSelf() && gems.activeSelf() && shots.activeSelf());

    Toggle("Show FPS");
    EXPECT_FALSE(fps->sceneObject().activeSelf());
    EXPECT_TRUE(panelObject->activeSelf());
    Toggle("Show FPS");
    EXPECT_TRUE(fps->sceneObject().activeSelf());

    Toggle("HUD");
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_FALSE(pause.activeSelf() || gems.activeSelf() || shots.activeSelf());
    // A hidden panel no longer hears the switches; it stays hidden.
    Toggle("HUD");
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_TRUE(pause.activeSelf() && gems.activeSelf() && shots.activeSelf()) << "the HUD comes back";
    // The HUD is reached through a static Protoform, so it is destroyed here and not left to the
    // next test. The references taken above are dead from this point.
    UiLevel::Protoform.DestroyInstance();
}

} // namespace
} // namespace Tumblix::Testing

namespace Tumblix::Testing {
namespace {

// Needs nothing beyond GameDevFixture, whose constructor registers the component types the
// template is made of.
struct DebugPanelTemplateTest : GameDevFixture {};

TEST_F(DebugPanelTemplateTest, TheAuthoredPanelIsWiredAndShowsOnlyInDevelopmentBuilds) {
    for (bool debugBuild : {true, false}) {
        // The flag is set before the template is loaded and instantiated, so both steps run under
        // the build kind being checked.
        Modules::General::BuildInfo::SetDebugBuild(debugBuild);
        std::shared_ptr<const Orvo::Template> source = Orvo::Template::Load("DevMenu/DebugPanel");
        ASSERT_NE(source, nullptr);
        Orvo::SceneObject* object = Orvo::Instantiate(*source);
        ASSERT_NE(object, nullptr);
        auto* panel = object->GetComponent<Level::DebugPanel>();
        ASSERT_NE(panel, nullptr);
        // No code in this test sets these fields: they have to come out of the template already
        // filled.
        EXPECT_TRUE(panel->fpsValueLabel && panel->idLabel && panel->nameLabel && panel->prevsButton &&
                    panel->nextButton);
        EXPECT_EQ(object->activeSelf(), debugBuild);
    }
}

} // namespace
} // namespace Tumblix::Testing
