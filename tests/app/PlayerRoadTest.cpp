// The player's road: the game composed as main() composes it, from an empty data folder, played by touches on
// the buttons a player would press, then started again on the same data. Each start runs in a child process
// of its own, as a real start does: the services the launch starts belong to the process.
#include "tests/app/PlayerRoad.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/UiLabel.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/level/Levels/TutorialType.h"
#include "game/level/LevelsRepository/LevelsContainer.h"
#include "game/play/Camera/CameraController.h"
#include "game/play/Hud/UiLevel.h"
#include "game/play/Levels/Level.h"
#include "game/play/Scenes/BonusLevelScene.h"
#include "game/play/Scenes/LevelScene.h"
#include "game/play/Tutorial/AutoaimTutorialUi.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Scenes/SwitcherScenes.h"
#include "game/runtime/Units/ShownUnits.h"
#include "game/shell/Launch/GDPRScreen.h"
#include "game/shell/Launch/Gdpr.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Popups/LevelResultPopups.h"
#include "game/shell/Popups/SmallPopups.h"
#include "game/shell/Rules/LuckySpin.h"
#include "game/shell/Rules/TutorialManager.h"
#include "game/shell/Scenes/MainScene.h"
#include "game/shell/Screens/DailyRewardScreens.h"
#include "game/shell/Screens/GemsLabel.h"
#include "game/shell/Screens/LuckySpinScreen.h"
#include "game/shell/Screens/SkinsScreen.h"
#include "game/shell/Screens/UiLevelSelection.h"
#include "game/shell/Screens/UiMainMenu.h"
#include "game/shell/Screens/UiSettings.h"
#include "game/shell/Skins/Skins.h"
#include "platform/desktop/sdk/AdMediationStandIn.h"
#include "tests/support/Device.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

using PlayerRoad::Driver;
using Tumblix::GameMode;

Tumblix::App::AppOptions Headless(const std::filesystem::path& data, bool headless = true) {
    Tumblix::App::AppOptions options;
    options.headless = headless;
    options.dataDir = data.string();
    options.contentDir = (std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content").string();
    return options;
}

// Composes the game, lets `road` play it and exits the process: 0 with "road: done" when every step was
// taken, 1 with the step that failed. Meant as the statement of EXPECT_EXIT.
void PlayInThisProcess(const Tumblix::App::AppOptions& options, const std::function<void(Driver&)>& road) {
    int status = 0;
    {
        std::unique_ptr<Tumblix::App::GameProcess> game = Tumblix::App::ComposeGame(options);
        if (game->Status() != 0) {
            std::fprintf(stderr, "road failed: the game did not start\n");
            std::_Exit(1);
        }
        // The consent window waits for the player's touch, as it does in a window.
        Orvo::AdMediationStandIn::Instance().consentWindowEngine = &game->Engine();
        Driver driver(*game);
        try {
            road(driver);
        } catch (const PlayerRoad::RoadFailure& failure) {
            std::fprintf(stderr, "road failed at %s\n", failure.what());
            status = 1;
        }
        game->Finish();
    }
    std::fprintf(stderr, status == 0 ? "road: done\n" : "road: stopped\n");
    std::fflush(stderr);
    std::_Exit(status);
}

Tumblix::LevelScene* CurrentLevelScene() {
    return dynamic_cast<Tumblix::LevelScene*>(Core::SwitcherScenes::Current());
}

Tumblix::Level::Level* CurrentLevel() {
    Tumblix::LevelScene* scene = CurrentLevelScene();
    return scene ? scene->level.Get() : nullptr;
}

// The level is built and its cannon waits for the player.
bool LevelReady() {
    Tumblix::Level::Level* level = CurrentLevel();
    return !Core::SwitcherScenes::IsSwitching() && level && level->CurrentCannon() &&
           level->CurrentCannon()->CurrentState() ==
               Tumblix::Level::Objects::CannonBase::State::AwaitingInput;
}

template <class Protoform>
bool Shown(Protoform& protoform) {
    return protoform.HasInstance() && protoform.Instance()->sceneObject().activeInHierarchy();
}

template <class Protoform>
Orvo::SceneObject& ScreenOf(Driver& road, Protoform& protoform) {
    road.Require(Shown(protoform), "the screen is not shown");
    return protoform.Instance()->sceneObject();
}

// Exactly one main camera, and it is the one given: a second one would take the screen and the touches.
void RequireOnlyMainCamera(Driver& road, const Orvo::Camera* expected) {
    int mainCameras = 0;
    for (Orvo::Camera* camera : Orvo::Camera::allCameras())
        mainCameras += camera->sceneObject().CompareTag("MainCamera") ? 1 : 0;
    road.Require(mainCameras == 1, std::to_string(mainCameras) + " main cameras");
    road.Require(Orvo::Camera::main() == expected, "the main camera is another scene's");
}

// Consent on the first start: the window waits for the player's answer.
void Consent(Driver& road) {
    road.Step("consent");
    Orvo::SceneObject* window = nullptr;
    road.Until(
        "the consent window",
        [&] { return (window = road.game.Engine().FindObject("ConsentWindow")) != nullptr; }, 3000, true);
    road.Require(dynamic_cast<Tumblix::Gdpr*>(Core::SwitcherScenes::Current()) != nullptr,
                 "the launch scene is not the current one");
    road.Require(road.game.Engine().FindScene("Scenes/Boot") == nullptr, "the boot scene is still loaded");
    road.Tap(*window, "Panel/Accept");

    // The logo fades in over the consent screen on the way to the first level: its title lands exactly on
    // the consent screen's, so one title shows, not two half over each other.
    Orvo::SceneObject* logo = nullptr;
    road.Until(
        "the logo over the consent screen",
        [&] {
            logo = road.game.Engine().FindObject("TransitionLogo");
            return logo && Shown(Tumblix::GDPRScreen::Protoform);
        },
        3000, true);
    std::optional<PlayerRoad::ScreenBox> logoTitle = PlayerRoad::BoxOf(road.Child(*logo, "Fade/Logo"));
    std::optional<PlayerRoad::ScreenBox> consentTitle =
        PlayerRoad::BoxOf(road.Child(Tumblix::GDPRScreen::Protoform.Instance()->sceneObject(), "Safe/Title"));
    road.Require(logoTitle && consentTitle, "a title is not on a canvas");
    road.Require((logoTitle->min - consentTitle->min).Magnitude() < 3.0f &&
                     (logoTitle->max - consentTitle->max).Magnitude() < 3.0f,
                 "the logo's title and the consent screen's lie apart");
}

// The first Classic level as a first start opens it: the HUD drawn through the level's camera, which frames
// the cannon and is the only main camera, and the tutorial finger resting on its marker.
void FirstLevel(Driver& road) {
    road.Step("the first Classic level");
    road.Until("the first level", LevelReady, 3000, true);
    Tumblix::LevelScene& scene = *CurrentLevelScene();
    road.Require(scene.CurrentMode() == GameMode::Classic && scene.CurrentLevelIndex() == 0, "not Classic 1");
    Tumblix::Level::Level& level = *scene.level.Get();
    road.Require(level.Camera() && level.Camera()->Camera(), "the level has no camera");
    Orvo::Camera* camera = level.Camera()->Camera();
    RequireOnlyMainCamera(road, camera);
    road.Require(road.game.Engine().FindScene("Scenes/Gdpr") == nullptr, "the launch scene is still loaded");

    road.Require(Shown(Tumblix::UiLevel::Protoform), "no HUD");
    auto* hudCanvas = Tumblix::UiLevel::Protoform.Instance()->GetComponent<Orvo::UiCanvas>();
    road.Require(hudCanvas && hudCanvas->worldCamera.Get() == camera, "the HUD is not on the level's camera");
    road.RequireReachable(road.Child(Tumblix::UiLevel::Protoform.Instance()->sceneObject(), "Safe/Pause"));

    const Orvo::Vector3 cannon = camera->WorldToScreenPoint(level.CurrentCannon()->transform().position());
    road.Require(PlayerRoad::ScreenBox{{cannon.x, cannon.y}, {cannon.x, cannon.y}}.Inside(
                     PlayerRoad::ScreenBox::Screen(), 0.0f),
                 "the camera does not frame the cannon");

    road.Until("the tutorial finger", [] {
        return Shown(Tumblix::AutoaimTutorialUi::Protoform) &&
               Tumblix::AutoaimTutorialUi::Protoform.Instance()->IsFingerShown();
    });
    Tumblix::AutoaimTutorialUi& tutorial = *Tumblix::AutoaimTutorialUi::Protoform.Instance();
    std::optional<PlayerRoad::ScreenBox> finger = PlayerRoad::BoxOf(tutorial.finger.Get()->sceneObject());
    road.Require(finger.has_value(), "the finger is not on a canvas");
    road.Require(finger->Inside(PlayerRoad::ScreenBox::Screen()), "the finger is cut off by the screen");
    const Orvo::Vector2 marker = tutorial.MarkerObjectScreenPosition();
    road.Require((finger->Centre() - marker).Magnitude() < 120.0f, "the finger is not on its marker");
}

// The shot the tutorial asks for: a touch on the marker.
void TutorialShot(Driver& road) {
    road.Step("a shot");
    const Orvo::Vector2 marker =
        Tumblix::AutoaimTutorialUi::Protoform.Instance()->MarkerObjectScreenPosition();
    road.Drag(marker, marker + Orvo::Vector2(1.0f, 1.0f));
    road.Until(
        "the level won", [] { return CurrentLevel() && CurrentLevel()->IsWon(); }, 3000);
    road.Require(
        Tumblix::TutorialManager::WasTutorialCompleted(Tumblix::TutorialType::ClassicModeShootingTutorial),
        "the shooting tutorial is not done");
}

// The result popup, drawn over the level, and its way to the next level: its Next button, or the back key,
// which takes the same way.
void ResultAndNextLevel(Driver& road, bool byBackKey = false) {
    road.Step("the result popup");
    road.Until(
        "the result popup", [] { return Shown(Tumblix::UiLevelComplete::Protoform); }, 3000);
    Orvo::SceneObject& popup = ScreenOf(road, Tumblix::UiLevelComplete::Protoform);
    auto* canvas = popup.GetComponent<Orvo::UiCanvas>();
    road.Require(canvas && canvas->worldCamera.Get() == Orvo::Camera::main(),
                 "the popup is not on the camera");
    road.Step(byBackKey ? "the next level by the back key" : "the next level");
    if (byBackKey)
        road.Back();
    else
        road.Tap(popup, "Content/Panel/Buttons/Next");
    road.Until("the second level",
               [] { return LevelReady() && CurrentLevelScene()->CurrentLevelIndex() == 1; });
    road.Require(!Shown(Tumblix::UiLevelComplete::Protoform), "the result popup stayed");
}

// Pause, its answer to the back key, and the way to the menu.
void PauseAndMenu(Driver& road) {
    road.Step("pause, and the back key on it");
    Orvo::SceneObject& hud = ScreenOf(road, Tumblix::UiLevel::Protoform);
    road.Tap(hud, "Safe/Pause");
    road.Until("the pause popup", [] { return Shown(Tumblix::UiPause::Protoform); });
    road.Require(Orvo::Time::timeScale() == 0.0f, "the level runs under its pause");
    road.Back();
    road.Until(
        "the pause popup gone", [] { return !Shown(Tumblix::UiPause::Protoform); }, 300);
    road.Require(Orvo::Time::timeScale() > 0.0f, "play did not resume");
    road.Back(); // the HUD itself does not answer it
    road.Require(Shown(Tumblix::UiLevel::Protoform) && LevelReady(), "the back key took the HUD away");

    road.Step("the menu from the pause popup");
    road.Tap(hud, "Safe/Pause");
    road.Until("the pause popup", [] { return Shown(Tumblix::UiPause::Protoform); });
    road.Tap(ScreenOf(road, Tumblix::UiPause::Protoform), "Content/Panel/Menu");
    road.Until("the main menu", [] {
        return dynamic_cast<Tumblix::MainScene*>(Core::SwitcherScenes::Current()) &&
               Shown(Tumblix::UiMainMenu::Protoform);
    });
}

bool MenuShown() {
    return dynamic_cast<Tumblix::MainScene*>(Core::SwitcherScenes::Current()) &&
           !Core::SwitcherScenes::IsSwitching() && Shown(Tumblix::UiMainMenu::Protoform);
}

// The gift a main menu may offer as it opens: claimed as a player would.
void ClaimGiftIfOffered(Driver& road) {
    road.Settle();
    if (Shown(Tumblix::UiGemsReward::Protoform)) {
        // The menu under it is the head of the shown screens and does not answer the back key.
        road.Back();
        road.Require(Shown(Tumblix::UiGemsReward::Protoform) && MenuShown(),
                     "the back key took the gift away");
        road.Tap(ScreenOf(road, Tumblix::UiGemsReward::Protoform), "Content/Panel/Claim");
        road.Until("the gift claimed", [] { return !Shown(Tumblix::UiGemsReward::Protoform); });
    }
}

// Every way out of the main menu can be pressed: settings, calendar, skins, lucky spin and the play button
// of every open mode.
void MenuButtonsReachable(Driver& road) {
    road.Step("every button of the main menu");
    road.Until("the main menu", MenuShown);
    ClaimGiftIfOffered(road);
    road.Settle();
    Orvo::SceneObject& menu = ScreenOf(road, Tumblix::UiMainMenu::Protoform);
    for (const char* path : {"Safe/LeftPanel/Settings/Button", "Safe/LeftPanel/DailyReward/Button",
                             "Safe/LeftPanel/Skins/Button", "Safe/LeftPanel/LuckySpin/Button"})
        road.RequireReachable(road.Child(menu, path));
    int open = 0;
    for (const auto& tab : Tumblix::UiMainMenu::Protoform.Instance()->ModeTabs()) {
        road.Require(tab && tab->button.Get(), "a mode tab without its play button");
        if (!tab->IsLocked()) {
            road.RequireReachable(tab->button.Get()->sceneObject());
            ++open;
        }
    }
    road.Require(open >= 1, "no mode can be played");
    road.Back(); // the main menu does not answer it
    road.Require(MenuShown(), "the back key took the main menu away");
}

Orvo::SceneObject& MenuButton(Driver& road, const std::string& path) {
    return road.Child(ScreenOf(road, Tumblix::UiMainMenu::Protoform), path);
}

// Settings: a switch turns sound off and on, the back key closes the screen and the menu comes back.
void Settings(Driver& road) {
    road.Step("settings");
    road.Tap(MenuButton(road, "Safe/LeftPanel/Settings/Button"));
    road.Until("the settings", [] { return Shown(Tumblix::UiSettings::Protoform); });
    Orvo::SceneObject& settings = ScreenOf(road, Tumblix::UiSettings::Protoform);
    Core::AudioManager& audio = *Core::AudioManager::Instance();
    const bool before = audio.IsSoundEnable();
    road.Tap(settings, "Safe/Panel/Sound/Switch");
    road.Require(audio.IsSoundEnable() != before, "the sound switch did nothing");
    road.Tap(settings, "Safe/Panel/Sound/Switch");
    road.Require(audio.IsSoundEnable() == before, "the sound switch did not switch back");
    road.Back();
    road.Until("the menu after the settings",
               [] { return !Shown(Tumblix::UiSettings::Protoform) && MenuShown(); });
}

Tumblix::ModeTab* TabOf(Driver& road, GameMode mode) {
    for (const auto& tab : Tumblix::UiMainMenu::Protoform.Instance()->ModeTabs())
        if (tab && tab->Mode() == mode)
            return tab.Get();
    road.Fail("no tab for the mode");
}

// The page of the level selection that lies in view once the content stood still; none while it glides.
Tumblix::LevelsGrid* PageInView(Tumblix::UiLevelSelection& screen) {
    if (screen.IsSettling())
        return nullptr;
    for (const auto& grid : screen.grids)
        if (grid && grid->Index == screen.ClosestGridIndex() && grid->sceneObject().activeInHierarchy())
            return grid.Get();
    return nullptr;
}

// Every level button of the page in view lies on the screen and inside its page and can be touched; the
// levels it shows are added to `seen`.
void CheckPage(Driver& road, Tumblix::UiLevelSelection& screen, int page, std::vector<int>& seen) {
    Tumblix::LevelsGrid* inView = nullptr;
    road.Until("page " + std::to_string(page + 1) + " in view", [&] {
        inView = PageInView(screen);
        return inView && inView->Index == page;
    });
    std::optional<PlayerRoad::ScreenBox> box = PlayerRoad::BoxOf(inView->sceneObject());
    road.Require(box && box->Inside(PlayerRoad::ScreenBox::Screen()),
                 "page " + std::to_string(page + 1) + " is off-screen");
    // The buttons pop in one after another; a player taps them once they stand still.
    road.Until("the level buttons shown", [&] {
        for (const auto& button : inView->buttons)
            if (button && button->sceneObject().activeInHierarchy()) {
                std::optional<PlayerRoad::ScreenBox> b = PlayerRoad::BoxOf(button->sceneObject());
                if (!b || b->max.x - b->min.x < 20.0f)
                    return false;
            }
        return true;
    });
    road.Frames(30);
    int checked = 0;
    for (const auto& button : inView->buttons) {
        if (!button || !button->sceneObject().activeInHierarchy())
            continue;
        std::optional<PlayerRoad::ScreenBox> b = PlayerRoad::BoxOf(button->sceneObject());
        road.Require(b && b->Inside(*box),
                     PlayerRoad::PathOf(button->sceneObject()) + " lies outside its page");
        road.RequireReachable(button->button.Get()->sceneObject(), true);
        road.Require(button->levelText.Get() != nullptr, "a level button without its number");
        seen.push_back(std::atoi(button->levelText.Get()->text().c_str()));
        ++checked;
    }
    road.Require(checked > 0, "no level button on page " + std::to_string(page + 1));
}

// The level selection of a mode: a drag turns the pages as a player turns them; every level of the mode
// shows once, on a page in view, on the screen, inside its page and open to a touch. The back key returns
// to the menu.
void LevelSelection(Driver& road, GameMode mode) {
    road.Step("the level selection of mode " + std::to_string(static_cast<int>(mode)));
    road.Until("the main menu", MenuShown);
    road.Tap(TabOf(road, mode)->button.Get()->sceneObject());
    road.Until("the level selection", [] { return Shown(Tumblix::UiLevelSelection::Protoform); });
    road.Settle();
    Tumblix::UiLevelSelection& screen = *Tumblix::UiLevelSelection::Protoform.Instance();
    road.Require(screen.CurrentMode() == mode, "the level selection of another mode");
    const int pages = screen.GridsCount();
    road.Require(pages >= 1, "no pages");
    Tumblix::LevelsGrid* first = nullptr;
    road.Until("a page in view", [&] { return (first = PageInView(screen)) != nullptr; });
    std::optional<PlayerRoad::ScreenBox> view = PlayerRoad::BoxOf(first->sceneObject());
    road.Require(view.has_value(), "the page is not on a canvas");
    // A finger across the middle of the view, a third of the screen wide.
    const float y = view->Centre().y;
    const float reach = PlayerRoad::ScreenBox::Screen().max.x / 3.0f;
    const Orvo::Vector2 left(view->Centre().x - reach / 2, y), right(view->Centre().x + reach / 2, y);
    // Back to the first page, then through every page to the last.
    for (int page = first->Index; page > 0; --page) {
        road.Drag(left, right);
        road.Until("the page before", [&] {
            Tumblix::LevelsGrid* grid = PageInView(screen);
            return grid && grid->Index == page - 1;
        });
    }
    std::vector<int> seen;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            road.Drag(right, left);
        CheckPage(road, screen, page, seen);
    }
    road.Drag(right, left); // past the last page the view stays on it
    CheckPage(road, screen, pages - 1, seen);
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    const int levels = Tumblix::LevelsRepository::LevelsContainer::GetEnabledLevelsCount(mode);
    road.Require(static_cast<int>(seen.size()) == levels && seen.front() == 1 && seen.back() == levels,
                 std::to_string(seen.size()) + " of " + std::to_string(levels) + " levels shown");
    road.Back();
    road.Until("the menu after the level selection",
               [] { return !Shown(Tumblix::UiLevelSelection::Protoform) && MenuShown(); });
}

// What a start leaves stored, written by the first start's child for the restart's to compare.
struct Progress {
    int gems = 0;
    int stars = 0;
    int skin = 0;
    void Write(const std::filesystem::path& data) const {
        std::ofstream(data / "road_progress.txt") << gems << " " << stars << " " << skin;
    }
    static Progress Read(const std::filesystem::path& data) {
        Progress p;
        std::ifstream(data / "road_progress.txt") >> p.gems >> p.stars >> p.skin;
        return p;
    }
    static Progress Now() {
        return {Tumblix::Player::Gems(), Tumblix::Player::GetEarnedStars(),
                static_cast<int>(Tumblix::Player::CurrentSkin())};
    }
};

// The gem counter of a shown screen ends at the stored balance.
void RequireCounterAtBalance(Driver& road, Orvo::SceneObject& screen) {
    road.Until("the gem counter at the stored balance", [&] {
        for (Tumblix::GemsLabel* label : screen.GetComponentsInChildren<Tumblix::GemsLabel>())
            if (label->gemsLabel.Get() && label->gemsLabel.Get()->text().find(
                                              std::to_string(Tumblix::Player::Gems())) != std::string::npos)
                return true;
        return false;
    });
}

// Gems on their way to a counter of the shown screen: copies of its flying gem, live under the counter.
bool GemsFlying(Orvo::SceneObject& screen) {
    for (Tumblix::GemsLabel* label : screen.GetComponentsInChildren<Tumblix::GemsLabel>()) {
        Orvo::UiRect* protoform = label->flyingGemProtoform.Get();
        if (!protoform)
            continue;
        const Orvo::Transform& under = label->transform();
        for (int i = 0; i < under.childCount(); ++i) {
            const Orvo::SceneObject& child = under.GetChild(i).sceneObject();
            if (&child != &protoform->sceneObject() && child.activeInHierarchy() &&
                child.name().rfind(protoform->sceneObject().name(), 0) == 0)
                return true;
        }
    }
    return false;
}

// The daily reward: the day's cell taken from the calendar, its popup's gems taken, the counter ending at
// the stored balance; the back key closes the calendar.
void DailyReward(Driver& road) {
    road.Step("the daily reward");
    road.Until("the main menu", MenuShown);
    road.Tap(MenuButton(road, "Safe/LeftPanel/DailyReward/Button"));
    road.Until("the calendar", [] { return Shown(Tumblix::UiCalendar::Protoform); });
    road.Settle();
    Orvo::SceneObject* take = nullptr;
    for (const auto& cell : Tumblix::UiCalendar::Protoform.Instance()->dailyRewards)
        if (cell && cell->buttonTake.Get() &&
            road.WhyUnreachable(cell->buttonTake.Get()->sceneObject()).empty())
            take = &cell->buttonTake.Get()->sceneObject();
    road.Require(take != nullptr, "no day's reward can be taken");
    const int gemsBefore = Tumblix::Player::Gems();
    road.Tap(*take);
    road.Until("the reward popup", [] { return Shown(Tumblix::UiDailyReward::Protoform); });
    // The calendar under it is the head; it waits for the day's popup, which itself does not answer.
    road.Back();
    road.Require(Shown(Tumblix::UiDailyReward::Protoform) && Shown(Tumblix::UiCalendar::Protoform),
                 "the back key took the calendar or its popup away");
    road.TapWhenReady(ScreenOf(road, Tumblix::UiDailyReward::Protoform), "Panel/Gems/Take");
    Orvo::SceneObject& calendar = ScreenOf(road, Tumblix::UiCalendar::Protoform);
    bool flew = false;
    road.Until("the reward taken and its gems flown", [&] {
        flew = flew || GemsFlying(calendar);
        return flew && !Shown(Tumblix::UiDailyReward::Protoform) && !GemsFlying(calendar);
    });
    road.Require(Tumblix::Player::Gems() > gemsBefore, "no gems were added");
    RequireCounterAtBalance(road, ScreenOf(road, Tumblix::UiCalendar::Protoform));
    road.Back();
    road.Until("the menu after the calendar",
               [] { return !Shown(Tumblix::UiCalendar::Protoform) && MenuShown(); });
    RequireCounterAtBalance(road, ScreenOf(road, Tumblix::UiMainMenu::Protoform));
}

// Skins: one bought and worn. The gems for it come as the developer page's gems input gives them: a first
// start has not earned a skin's price.
void Skins(Driver& road) {
    road.Step("skins");
    road.Until("the main menu", MenuShown);
    Tumblix::Player::AddGems(500, Tumblix::GameAnalytics::GemsEarningSource::DevMenu, GameMode::None, 0);
    road.Tap(MenuButton(road, "Safe/LeftPanel/Skins/Button"));
    road.Until("the skins", [] { return Shown(Tumblix::Skin::SkinsScreen::Protoform); });
    road.Settle();
    road.Frames(90); // the panels pop in one after another
    Tumblix::Skin::SkinPanel* bought = nullptr;
    road.Until("a skin for sale", [&] {
        for (const auto& panel : Tumblix::Skin::SkinsScreen::Protoform.Instance()->Panels())
            if (panel && panel->buyButton.Get() && !Tumblix::Player::IsSkinUnlocked(panel->Type()) &&
                road.WhyUnreachable(panel->buyButton.Get()->sceneObject()).empty())
                bought = panel.Get();
        return bought != nullptr;
    });
    const Tumblix::SkinType skin = bought->Type();
    const int gems = Tumblix::Player::Gems();
    road.Tap(bought->buyButton.Get()->sceneObject());
    road.Until("the skin bought", [&] { return Tumblix::Player::IsSkinUnlocked(skin); });
    road.Require(Tumblix::Player::Gems() < gems, "the skin cost nothing");
    if (Tumblix::Player::CurrentSkin() != skin) {
        road.Until("its select button", [&] {
            return bought->selectButton.Get() &&
                   road.WhyUnreachable(bought->selectButton.Get()->sceneObject()).empty();
        });
        road.Tap(bought->selectButton.Get()->sceneObject());
    }
    road.Until("the skin worn", [&] { return Tumblix::Player::CurrentSkin() == skin; });
    RequireCounterAtBalance(road, ScreenOf(road, Tumblix::Skin::SkinsScreen::Protoform));
    road.Back();
    road.Until("the menu after the skins",
               [] { return !Shown(Tumblix::Skin::SkinsScreen::Protoform) && MenuShown(); });
}

// A level opened from the level selection as a player opens it, its cannon's seated hero wearing the skin
// the player wears; the pause popup's menu button leads back.
void LevelFromSelection(Driver& road, GameMode mode, int index) {
    road.Step("level " + std::to_string(index + 1) + " of mode " + std::to_string(static_cast<int>(mode)) +
              " from the level selection");
    road.Until("the main menu", MenuShown);
    road.Tap(TabOf(road, mode)->button.Get()->sceneObject());
    road.Until("the level selection", [] { return Shown(Tumblix::UiLevelSelection::Protoform); });
    Orvo::SceneObject* target = nullptr;
    road.Until("the level's button", [&] {
        for (const auto& grid : Tumblix::UiLevelSelection::Protoform.Instance()->grids)
            for (const auto& button : grid->buttons)
                if (button && button->button.Get() && button->levelText.Get() &&
                    button->levelText.Get()->text() == std::to_string(index + 1) &&
                    road.WhyUnreachable(button->button.Get()->sceneObject()).empty())
                    target = &button->button.Get()->sceneObject();
        return target != nullptr;
    });
    road.Tap(*target);
    road.Until("the level", [&] {
        return LevelReady() && CurrentLevelScene()->CurrentMode() == mode &&
               CurrentLevelScene()->CurrentLevelIndex() == index;
    });
    RequireOnlyMainCamera(road, CurrentLevel()->Camera()->Camera());
    road.Require(CurrentLevel()->CurrentCannon()->currentSkin ==
                     Tumblix::Skins::GetConfig(Tumblix::Player::CurrentSkin()),
                 "the seated hero does not wear the player's skin");
    road.Tap(ScreenOf(road, Tumblix::UiLevel::Protoform), "Safe/Pause");
    road.Until("the pause popup", [] { return Shown(Tumblix::UiPause::Protoform); });
    road.Tap(ScreenOf(road, Tumblix::UiPause::Protoform), "Content/Panel/Menu");
    road.Until("the main menu", MenuShown);
}

// Watches the rewarded video a button asks for: the stand-in advert is closed as a viewer closes it.
void WatchVideo(Driver& road) {
    Orvo::SceneObject* close = nullptr;
    road.Until("the advert", [&] {
        close = road.game.Engine().FindObject("AdvertisingEditorCanvas/FullScreenAdView/CloseButton");
        return close != nullptr;
    });
    // Closed before its count-down ends it would be skipped, and earn nothing.
    road.Until(
        "the advert's count-down",
        [&] {
            Orvo::SceneObject* timer =
                road.game.Engine().FindObject("AdvertisingEditorCanvas/FullScreenAdView/TimerText");
            return timer && timer->GetComponent<Orvo::UiLabel>() &&
                   timer->GetComponent<Orvo::UiLabel>()->text() == "0";
        },
        3000);
    road.Tap(*close);
}

// The lucky spin from the menu: its first spin gives gems, its second a bonus level, and the bonus level that
// opens is of the size the wheel stopped on.
void LuckySpinBonus(Driver& road) {
    road.Step("the lucky spin and its bonus level");
    road.Until("the main menu", MenuShown);
    road.Tap(MenuButton(road, "Safe/LeftPanel/LuckySpin/Button"));
    road.Until("the wheel", [] { return Shown(Tumblix::LuckySpinScreen::Protoform); });
    road.Back();
    road.Until("the menu after the wheel",
               [] { return !Shown(Tumblix::LuckySpinScreen::Protoform) && MenuShown(); });
    road.Tap(MenuButton(road, "Safe/LeftPanel/LuckySpin/Button"));
    road.Until("the wheel", [] { return Shown(Tumblix::LuckySpinScreen::Protoform); });
    Orvo::SceneObject& wheel = ScreenOf(road, Tumblix::LuckySpinScreen::Protoform);
    for (int spin = 0; spin < 3; ++spin) {
        const int gems = Tumblix::Player::Gems();
        road.TapWhenReady(wheel, "Safe/Spin");
        WatchVideo(road);
        road.Until("the wheel's reward", [] {
            return Shown(Tumblix::UiGemsReward::Protoform) ||
                   dynamic_cast<Tumblix::BonusLevelScene*>(Core::SwitcherScenes::Current());
        });
        if (!Shown(Tumblix::UiGemsReward::Protoform))
            break;
        // The wheel, the head, waits for its reward to be claimed; the popup over it does not answer.
        road.Back();
        road.Require(Shown(Tumblix::UiGemsReward::Protoform) && Shown(Tumblix::LuckySpinScreen::Protoform),
                     "the back key took the wheel or its reward away");
        road.Tap(ScreenOf(road, Tumblix::UiGemsReward::Protoform), "Content/Panel/Claim");
        road.Until("the gems claimed", [] { return !Shown(Tumblix::UiGemsReward::Protoform); });
        road.Require(Tumblix::Player::Gems() > gems, "the wheel's gems were not added");
    }
    const auto& rewards = Tumblix::LuckySpin::Rewards();
    const int drawn = Modules::General::CustomPrefstore::GetInt(Tumblix::LuckySpin::AllSpinsKey);
    road.Require(drawn >= 1 && drawn <= 3, "the wheel did not spin");
    const Tumblix::LuckySpinReward& won =
        rewards[static_cast<size_t>(Tumblix::LuckySpin::FirstRewardsIndexes[drawn - 1])];
    road.Until("the bonus level", [] {
        auto* scene = dynamic_cast<Tumblix::BonusLevelScene*>(Core::SwitcherScenes::Current());
        return scene && !Core::SwitcherScenes::IsSwitching() && scene->Mode() != GameMode::None;
    });
    const GameMode expected = won.type == Tumblix::LuckySpinRewardType::MediumBonusLevel
                                  ? GameMode::BonusMedium
                                  : GameMode::BonusBig;
    road.Require(dynamic_cast<Tumblix::BonusLevelScene*>(Core::SwitcherScenes::Current())->Mode() == expected,
                 "the bonus level is not of the size the wheel stopped on");

    road.Step("the back key on the bonus level's pause");
    road.Until("the bonus level's play", [] {
        auto* scene = dynamic_cast<Tumblix::BonusLevelScene*>(Core::SwitcherScenes::Current());
        return scene && scene->level.Get() && scene->level.Get()->CurrentCannon() &&
               scene->level.Get()->CurrentCannon()->CurrentState() ==
                   Tumblix::Level::Objects::CannonBase::State::AwaitingInput &&
               Orvo::Time::timeScale() > 0.0f;
    });
    road.Tap(ScreenOf(road, Tumblix::UiLevel::Protoform), "Safe/Pause");
    road.Until("the pause popup", [] { return Shown(Tumblix::UiPause::Protoform); });
    road.Back();
    road.Until("play again",
               [] { return !Shown(Tumblix::UiPause::Protoform) && Orvo::Time::timeScale() > 0.0f; });
}

// A restart on the same data folder: no consent asked again, the menu in place of the first level, the
// progress of the first start kept.
void Restart(Driver& road, const Progress& before) {
    road.Step("a restart on the same data");
    bool consentAsked = false;
    road.Until(
        "the menu scene",
        [&] {
            consentAsked = consentAsked || road.game.Engine().FindObject("ConsentWindow");
            return dynamic_cast<Tumblix::MainScene*>(Core::SwitcherScenes::Current()) &&
                   !Core::SwitcherScenes::IsSwitching();
        },
        3000, true);
    road.Require(!consentAsked && Orvo::AdMediationStandIn::Instance().CmpWindowsShown() == 0,
                 "consent was asked again");
    road.Require(
        Tumblix::TutorialManager::WasTutorialCompleted(Tumblix::TutorialType::ClassicModeShootingTutorial),
        "the tutorial was forgotten");
    const Progress now = Progress::Now();
    road.Require(now.stars == before.stars,
                 "stars " + std::to_string(now.stars) + ", were " + std::to_string(before.stars));
    road.Require(now.gems == before.gems,
                 "gems " + std::to_string(now.gems) + ", were " + std::to_string(before.gems));
    road.Require(now.skin == before.skin, "another skin is worn");
    RequireOnlyMainCamera(road, Orvo::Camera::main());
    road.Require(Orvo::Camera::main() && &Orvo::Camera::main()->sceneObject().scene() ==
                                             &Core::SwitcherScenes::Current()->sceneObject().scene(),
                 "the main camera is not the menu scene's");
}

struct PlayerRoadTest : ::testing::Test {
    TestSupport::TempDir data{"player_road"};
    PlayerRoadTest() { GTEST_FLAG_SET(death_test_style, "fast"); }
};

TEST_F(PlayerRoadTest, AFirstStartPlaysFromConsentToTheMenu) {
    EXPECT_EXIT(PlayInThisProcess(Headless(data.path()),
                                  [&](Driver& road) {
                                      Consent(road);
                                      FirstLevel(road);
                                      TutorialShot(road);
                                      ResultAndNextLevel(road, true);
                                      PauseAndMenu(road);
                                      MenuButtonsReachable(road);
                                      Settings(road);
                                      LevelSelection(road, GameMode::Classic);
                                      DailyReward(road);
                                      Skins(road);
                                      // The other modes open by stars a first start has not earned; they
                                      // come as the developer page's stars input gives them.
                                      Tumblix::Player::SetAdditionalStars(60);
                                      LevelFromSelection(road, GameMode::Classic, 1);
                                      MenuButtonsReachable(road);
                                      for (GameMode mode : {GameMode::MultiCannon, GameMode::Ricochet}) {
                                          LevelSelection(road, mode);
                                          LevelFromSelection(road, mode, 0);
                                      }
                                      LuckySpinBonus(road);
                                      Progress::Now().Write(data.path());
                                  }),
                ::testing::ExitedWithCode(0), "road: done");
    EXPECT_EXIT(PlayInThisProcess(Headless(data.path()),
                                  [&](Driver& road) {
                                      Restart(road, Progress::Read(data.path()));
                                      MenuButtonsReachable(road);
                                  }),
                ::testing::ExitedWithCode(0), "road: done");
}

// A picture of the next frame as drawn in the window.
Orvo::Image Screenshot(Driver& road, const std::filesystem::path& file) {
    road.Require(road.game.RequestScreenshot(file.string()), "no window to take a picture of");
    road.Frame();
    Orvo::Image image;
    std::string error;
    road.Require(Orvo::LoadPng(file.string(), image, error), "no picture: " + error);
    road.Require(image.width == Orvo::Screen::width() && image.height == Orvo::Screen::height(),
                 "the picture is not the screen's size");
    return image;
}

// The button is drawn where its layout puts it: at its centre the picture differs from what lies just
// beside it (a screen drawn without it, or a blank one, shows the same colour on both).
void RequireDrawn(Driver& road, const Orvo::Image& image, Orvo::SceneObject& button) {
    std::optional<PlayerRoad::ScreenBox> box = PlayerRoad::BoxOf(button);
    road.Require(box.has_value(), PlayerRoad::PathOf(button) + " is not on a canvas");
    auto pixel = [&](Orvo::Vector2 p) {
        const int x = std::clamp(static_cast<int>(p.x), 0, image.width - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, image.height - 1);
        return image.GetPixel(x, y);
    };
    const Orvo::Vector2 centre = box->Centre();
    const float reach = std::max(box->max.x - box->min.x, box->max.y - box->min.y) * 0.5f + 12.0f;
    const Orvo::Color32 inside = pixel(centre);
    int differing = 0;
    for (Orvo::Vector2 out :
         {Orvo::Vector2(centre.x - reach, centre.y), Orvo::Vector2(centre.x + reach, centre.y),
          Orvo::Vector2(centre.x, centre.y - reach), Orvo::Vector2(centre.x, centre.y + reach)}) {
        const Orvo::Color32 beside = pixel(out);
        differing +=
            std::abs(inside.r - beside.r) + std::abs(inside.g - beside.g) + std::abs(inside.b - beside.b) >
            40;
    }
    road.Require(differing >= 2, PlayerRoad::PathOf(button) + " is not drawn where its layout puts it");
}

bool InWindowChild() {
    const char* flag = std::getenv("TUMBLIX_ROAD_IN_WINDOW");
    return flag && std::string(flag) == "1";
}

// The same road in a window under a virtual X server: the first level reached through the launch shows its
// HUD, its result popup is drawn, and the menu of the next start shows its buttons. The pictures are
// checked at the positions the layout gives.
TEST_F(PlayerRoadTest, InAWindowTheLevelItsResultAndTheNextStartsMenuAreDrawn) {
    if (!InWindowChild()) {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            TUMBLIX_SKIP_WITHOUT_DEVICE("xvfb-run is not installed: there is no window to draw in");
        // Under the sanitizer build the GL driver keeps allocations until exit that are not ours.
        const std::string command =
            "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" TUMBLIX_ROAD_IN_WINDOW=1 SDL_AUDIODRIVER=dummy "
            "xvfb-run -a -s \"-screen 0 1280x720x24\" /proc/" +
            std::to_string(::getpid()) + "/exe --gtest_filter=PlayerRoadTest.InAWindow* 2>&1";
        std::string output;
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe))
            output += buffer.data();
        const int status = ::pclose(pipe);
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return;
    }
    const std::filesystem::path shot = data.path() / "frame.png";
    EXPECT_EXIT(PlayInThisProcess(Headless(data.path(), false),
                                  [&](Driver& road) {
                                      Consent(road);
                                      FirstLevel(road);
                                      road.Settle();
                                      Orvo::Image level = Screenshot(road, shot);
                                      Orvo::SceneObject& hud = ScreenOf(road, Tumblix::UiLevel::Protoform);
                                      RequireDrawn(road, level, road.Child(hud, "Safe/Pause"));
                                      TutorialShot(road);
                                      road.Until("the result popup",
                                                 [] { return Shown(Tumblix::UiLevelComplete::Protoform); });
                                      road.Settle();
                                      Orvo::Image result = Screenshot(road, shot);
                                      RequireDrawn(
                                          road, result,
                                          road.Child(ScreenOf(road, Tumblix::UiLevelComplete::Protoform),
                                                     "Content/Panel/Buttons/Next"));
                                      ResultAndNextLevel(road);
                                      PauseAndMenu(road);
                                  }),
                ::testing::ExitedWithCode(0), "road: done");
    EXPECT_EXIT(
        PlayInThisProcess(
            Headless(data.path(), false),
            [&](Driver& road) {
                road.Step("the menu of the next start");
                road.Until("the main menu", MenuShown, 3000, true);
                ClaimGiftIfOffered(road);
                road.Settle();
                Orvo::Image menu = Screenshot(road, shot);
                for (const char* path : {"Safe/LeftPanel/Settings/Button", "Safe/LeftPanel/LuckySpin/Button"})
                    RequireDrawn(road, menu, MenuButton(road, path));
                RequireDrawn(road, menu, TabOf(road, GameMode::Classic)->button.Get()->sceneObject());
            }),
        ::testing::ExitedWithCode(0), "road: done");
}

} // namespace
