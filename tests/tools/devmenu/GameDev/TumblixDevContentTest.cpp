// The game's developer page: its controls in order, what each one raises or changes, and what in the level
// and the menus answers.
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiLabel.h"
#include "game/level/AnnouncersManager.h"
#include "game/level/Input/Aiming.h"
#include "game/level/Objects/Target.h"
#include "game/level/Trajectory/TrajectoryDrawer.h"
#include "game/shell/Rules/AdLimiter.h"
#include "game/shell/Rules/DailyRewards.h"
#include "game/shell/Screens/MenuScreens.h"
#include "game/shell/Screens/UiLevelSelection.h"
#include "game/shell/Screens/UiMainMenu.h"
#include "game/shell/Screens/ZubboAnimationScreen.h"
#include "game/shell/Skins/Skins.h"
#include "tests/tools/devmenu/GameDev/GameDevFixture.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"

#include <typeinfo>

namespace Tumblix::Testing {
namespace {

using namespace Modules::DevMenu;
using Page = GameDev::TumblixDevContent;

// Walks the whole developer page: first its list of controls, then what each group of them does to
// level objects, event listeners, the player's data, time scales, menus and stored settings.
// Controls are worked through the fixture's Press, Toggle and Type, which find the view by label.
// Press does not deliver events, so a test calls Deliver after it wherever the effect travels as
// an event. Much of the state touched is static, so most tests check where it starts before they
// move a control. The install test stands apart, as it must begin without any page.
struct TumblixDevContentTest : GameDevFixture {};

TEST_F(TumblixDevContentTest, ListsItsControlsInOrderAndRaisesNothingUntilOneIsMoved) {
    struct Row {
        const char* label;
        // A reference is enough, since the objects typeid yields live until the program ends.
        const std::type_info& kind;
        const char* caption; // the button's caption; empty for other kinds
    };
    const Row rows[] = {
        {"Прозрачность меню", typeid(SliderWidget), ""},
        {"Unlock modes", typeid(ButtonWidget), "UNLOCK"},
        {"Unlock levels", typeid(ButtonWidget), "UNLOCK"},
        {"Unlock skins", typeid(ButtonWidget), "UNLOCK"},
        {"Unlock Daily Reward", typeid(ButtonWidget), "UNLOCK"},
        {"Trajectory", typeid(TumblerWidget), ""},
        {"Announcers", typeid(TumblerWidget), ""},
        {"HUD", typeid(TumblerWidget), ""},
        {"Set SL1 aiming", typeid(ButtonWidget), "Set"},
        {"Set SL3 aiming", typeid(ButtonWidget), "Set"},
        {"Zubbo Animation", typeid(ButtonWidget), "SHOW"},
        {"Show FPS", typeid(TumblerWidget), ""},
        {"idle VFX target", typeid(TumblerWidget), ""},
        {"VFX target", typeid(TumblerWidget), ""},
        {"VFX Win", typeid(TumblerWidget), ""},
        {"Level finish delay", typeid(InputFloatWidget), ""},
        {"Background", typeid(ColorWidget), ""},
        {"AbbZubbos", typeid(ButtonWidget), "ADD"},
        {"Notification", typeid(ButtonWidget), "SEND"},
        {"Interstitial", typeid(TumblerWidget), ""},
        {"ResetPrefs", typeid(ButtonWidget), "RESET"},
        {"New gems count", typeid(InputIntWidget), ""},
        {"Stars To Add", typeid(InputIntWidget), ""},
        {"Speed gameplay", typeid(InputFloatWidget), ""},
        {"Speed GUI", typeid(InputFloatWidget), ""},
    };
    // Ends the test when the sizes differ, because the loop below uses one index for both lists.
    ASSERT_EQ(page->Widgets.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Widget& w = *page->Widgets[i];
        EXPECT_EQ(w.Label, rows[i].label) << i;
        // Applied to a reference, typeid gives the exact type of the widget, so a class derived
        // from the expected kind does not pass.
        EXPECT_EQ(typeid(w), rows[i].kind) << rows[i].label;
        if (auto* b = dynamic_cast<const ButtonWidget*>(&w)) {
            EXPECT_EQ(b->Text, rows[i].caption) << rows[i].label;
        }
        if (auto* t = dynamic_cast<const TumblerWidget*>(&w)) {
            EXPECT_TRUE(t->IsOn) << rows[i].label << " starts on";
        }
    }
    // Index 16 counted from zero is the "Background" row, and the cast relies on that. A control
    // added or removed above it changes this number.
    EXPECT_EQ(static_cast<const ColorWidget&>(*page->Widgets[16]).CurrentColor, Orvo::Color::white());
    // Building the page must leave no event waiting, or merely opening a development build would
    // overwrite the game's settings.
    EXPECT_EQ(Core::NotifierEvents::PendingCount(), 0u) << "the game keeps its own defaults at creation";
}

TEST_F(TumblixDevContentTest, SwitchesAndAimingButtonsReachTheLevelObjectsThatHearThem) {
    Orvo::SceneObject& canvasObject = engine.CreateObject("Level canvas");
    canvasObject.AddComponent<Orvo::UiCanvas>();
    Orvo::SceneObject& drawerObject = engine.CreateObject("Trajectory", &canvasObject.transform());
    drawerObject.AddComponent<Level::TrajectoryDrawer>();
    auto& announcers = engine.CreateObject("Announcers").AddComponent<Level::AnnouncersManager>();
    engine.CreateObject("Target").AddComponent<Level::Objects::Target>();
    Level::Aiming::Init();
    // The objects get a frame before the first switch is moved, so they are set up by the time its
    // event arrives.
    Step();
    using Objects = Level::Objects::Target;

    struct Case {
        const char* label;
        // Reads the state afresh at each call, so one case can be checked before, between and
        // after the two toggles.
        std::function<bool()> heard; // the level's state that follows the switch
    };
    const Case cases[] = {
        {"Trajectory", [&] { return drawerObject.activeSelf(); }},
        {"Announcers", [&] { return announcers.canShow; }},
        {"idle VFX target", [] { return Objects::isIdleVfxAllow; }},
        {"VFX target", [] { return Objects::isCollisionVfxAllow; }},
        {"VFX Win", [] { return TumblixDevContent::ShouldShowWinEffect; }},
    };
    for (const Case& c : cases) {
        // Each state must start on, or the check for off would prove nothing. The second toggle
        // leaves it on again, which matters for the flags that are static.
        ASSERT_TRUE(c.heard()) << c.label;
        Toggle(c.label);
        EXPECT_FALSE(c.heard()) << c.label << " off";
        Toggle(c.label);
        EXPECT_TRUE(c.heard()) << c.label << " on again";
    }

    // SL3 is set first, so the later check for SL1 sees a change made by its own button and not a
    // value that was there from the start.
    Press("Set SL3 aiming");
    Deliver();
    EXPECT_EQ(Level::Aiming::Current(), Level::Aiming::Type::SL3);
    Press("Set SL1 aiming");
    Deliver();
    EXPECT_EQ(Level::Aiming::Current(), Level::Aiming::Type::SL1);
}

TEST_F(TumblixDevContentTest, ValueControlsRaiseTheirValuesForTheLevel) {
    std::vector<float> delays;
    std::vector<Orvo::Color> colours;
    std::vector<int> added;
    // The actions hold references to the local vectors above, so they must not stay subscribed
    // after the test returns.
    TumblixDevContent::EventFinishDelayChanged::Action onDelay([&](float v) { delays.push_back(v); });
    TumblixDevContent::EventBackgroundColorChanged::Action onColour(
        [&](Orvo::Color c) { colours.push_back(c); });
    TumblixDevContent::EventAddZubbos::Action onAdd([&](int n) { added.push_back(n); });
    TumblixDevContent::EventFinishDelayChanged::Subscribe(onDelay);
    TumblixDevContent::EventBackgroundColorChanged::Subscribe(onColour);
    TumblixDevContent::EventAddZubbos::Subscribe(onAdd);

    Type("Level finish delay", "2.5");
    Type("Level finish delay", "soon");
    auto& picker = *View<UIColorWidget>("Background").colorPicker;
    picker.SetCurrentColor({1, 0, 0, 1});
    picker.SendChangedEvent();
    Press("AbbZubbos");
    Deliver();

    // Unsubscribed before the checks, because the ASSERT below can leave the test early.
    TumblixDevContent::EventFinishDelayChanged::Unsubscribe(onDelay);
    TumblixDevContent::EventBackgroundColorChanged::Unsubscribe(onColour);
    TumblixDevContent::EventAddZubbos::Unsubscribe(onAdd);
    EXPECT_EQ(delays, std::vector<float>{2.5f}) << "a text that is not a number raises nothing";
    // Guards back(), which must not be called on an empty vector. Only the last colour is
    // compared, so the picker may raise more than one; the delays and the added shots are compared
    // as whole lists.
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.back(), Orvo::Color(1, 0, 0, 1));
    EXPECT_EQ(added, std::vector<int>{100});
}

TEST_F(TumblixDevContentTest, GemsCountIsReachedBySpendingOrEarningAsTheDeveloperMenu) {
    struct Case {
        int before;
        const char* typed;
        int after;
    };
    // The cases ask for less than the player has, for more, for the same number, and for a text
    // that is no number, which leaves the count alone.
    for (const Case& c :
         {Case{80, "50", 50}, Case{80, "120", 120}, Case{80, "80", 80}, Case{80, "many", 80}}) {
        // Brings the count to the case's start by adding the difference. After the second case
        // that is 80 - 120, so a negative amount of 40 takes gems away.
        Player::AddGems(c.before - Player::Gems(), GameAnalytics::GemsEarningSource::DevMenu, GameMode::None,
                        0);
        Type("New gems count", c.typed);
        EXPECT_EQ(Player::Gems(), c.after) << c.typed;
    }
    Player::SetAdditionalStars(7);
    // This field adds to the stars instead of replacing them, unlike the gems field: 7 and -5 make
    // 2.
    Type("Stars To Add", "-5");
    EXPECT_EQ(Player::AdditionalStars(), 2);
}

TEST_F(TumblixDevContentTest, SpeedInputsOverrideTheTimeScalesAndTheInterstitialSwitchFollowsThePolicy) {
    Type("Speed gameplay", "0.5");
    Type("Speed GUI", "3");
    // A text that is not a number must leave the 3 typed before it in force.
    Type("Speed GUI", "x");
    EXPECT_FLOAT_EQ(GameConfig::GetGameplayTimeScale(GameMode::Classic), 0.5f);
    EXPECT_FLOAT_EQ(GameConfig::GuiTimeScale(), 3.0f);
    GameConfig::SetGameplayTimeScale(0.0f);

    // Has to start enabled for the first toggle to mean off; the second toggle then leaves the
    // policy as it was found.
    ASSERT_TRUE(AdLimiter::IsEnabled());
    Toggle("Interstitial");
    EXPECT_FALSE(AdLimiter::IsEnabled());
    Toggle("Interstitial");
    EXPECT_TRUE(AdLimiter::IsEnabled());
}

TEST_F(TumblixDevContentTest, UnlocksOpenEveryModeLevelSkinAndTheNextDailyRewardAndTheHeroScreenShows) {
    UiMainMenu* menu = UiMainMenu::Protoform.Instance();
    ASSERT_NE(menu, nullptr);
    menu->Show(nullptr);
    Step();
    ASSERT_FALSE(menu->ModeTabs().empty());
    ModeTab* locked = nullptr;
    // The loop keeps the last locked tab. The raw pointer is good only until the menu is destroyed
    // further down.
    for (const auto& tab : menu->ModeTabs())
        if (tab->IsLocked())
            locked = tab.Get();
    ASSERT_NE(locked, nullptr) << "a new player has a locked mode";
    // A copy of the text, not a reference, so it can still be compared after the tab has rewritten
    // its label.
    const std::string lockedStars = locked->starsLabel->text();

    Press("Unlock modes");
    // The flag changes within the press itself, while the open tab learns of it from the event
    // delivered on the next line.
    EXPECT_TRUE(TumblixDevContent::AreModesUnlocked);
    Deliver();
    EXPECT_FALSE(locked->IsLocked()) << "shown open although the stars do not suffice";
    EXPECT_NE(locked->starsLabel->text(), lockedStars) << "the tab refreshed itself";
    UiMainMenu::Protoform.DestroyInstance();

    UiLevelSelection* selection = UiLevelSelection::Protoform.Instance();
    ASSERT_NE(selection, nullptr);
    selection->Show(GameMode::Classic, nullptr, nullptr);
    Step(0.02, 5);
    // Counts buttons that are on show but cannot be pressed, so buttons in hidden parts of a grid
    // are left out. It counts afresh at each call, and its inner counter hides the tab pointer of
    // the same name.
    auto lockedButtons = [&] {
        int locked = 0;
        for (const auto& grid : selection->grids)
            for (const auto& button : grid->buttons)
                if (button->sceneObject().activeInHierarchy() && !button->button->interactable())
                    ++locked;
        return locked;
    };
    // Without a locked button to begin with, the later count of zero would pass even if the unlock
    // did nothing.
    ASSERT_GT(lockedButtons(), 0) << "a new player has locked levels";
    Press("Unlock levels");
    Deliver();
    EXPECT_EQ(lockedButtons(), 0);
    UiLevelSelection::Protoform.DestroyInstance();

    Press("Zubbo Animation");
    // There is no Deliver in between, so the screen has to be shown by the press itself.
    ZubboAnimationScreen* hero = ZubboAnimationScreen::Protoform.Instance();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->sceneObject().activeSelf()) << "the hero animation screen is shown";
    ZubboAnimationScreen::Protoform.DestroyInstance();

    Skins::InitLocalData();
    // An empty list would let the loop below pass without checking a single skin.
    ASSERT_FALSE(Skins::SkinTypes.empty());
    Press("Unlock skins");
    for (SkinType skin : Skins::SkinTypes)
        EXPECT_TRUE(Player::IsSkinUnlocked(skin)) << static_cast<int>(skin);

    // Today's reward already taken.
    Modules::General::CustomPrefstore::SetDateTime(DailyRewards::LastTakeDateKey, now);
    // With the last reward taken at the present time none is left, so the one available after the
    // press comes from the button.
    ASSERT_FALSE(DailyRewards::HasAvailableReward());
    Press("Unlock Daily Reward");
    Deliver();
    EXPECT_TRUE(DailyRewards::HasAvailableReward());
}

TEST_F(TumblixDevContentTest, ResetAsksOnceMoreThenDeletesEveryStoredSettingAndQuits) {
    Modules::General::CustomPrefstore::SetInt("some_key", 4, true);
    // Earning gems gives the player data to store, which the check on "PlayerData" at the end
    // expects to be gone.
    Player::AddGems(30, GameAnalytics::GemsEarningSource::DevMenu, GameMode::None, 0);
    // Held by reference, so the later checks read the live caption on the same button.
    auto& caption = *View<UIButtonWidget>("ResetPrefs").text;

    // The first press only arms the reset and changes the caption; deleting and quitting wait for
    // a second one.
    Press("ResetPrefs");
    EXPECT_EQ(caption.text(), Page::ResetConfirmCaption);
    EXPECT_TRUE(page->IsResetArmed());
    EXPECT_EQ(quitRequests, 0);
    EXPECT_TRUE(Orvo::Prefs::HasKey("some_key")) << "nothing goes on the first press";

    // Closing the menu takes the question back.
    DevCanvas* canvas = DevCanvas::Instance();
    // The menu is opened first so that closing it is a real change, and the closing is what
    // disarms the reset.
    canvas->ChangeDevMenuVisibility(true);
    canvas->ChangeDevMenuVisibility(false);
    EXPECT_EQ(caption.text(), Page::ResetCaption);
    Press("ResetPrefs");
    // Closing the menu disarmed the button, so this press counts as a first one again and must not
    // quit.
    EXPECT_EQ(quitRequests, 0);

    Press("ResetPrefs");
    // The fixture's handler counts the request instead of ending the process, so the stored keys
    // and the caption can still be checked after it.
    EXPECT_EQ(quitRequests, 1);
    EXPECT_FALSE(Orvo::Prefs::HasKey("some_key"));
    EXPECT_FALSE(Orvo::Prefs::HasKey("PlayerData"));
    EXPECT_EQ(caption.text(), Page::ResetCaption);
}

} // namespace
} // namespace Tumblix::Testing

namespace Tumblix::Testing {
namespace {

// Built on PopupsFixture because GameDevFixture sets up the page in its constructor, and the first
// check needs a start without a menu canvas.
struct GameDevInstallTest : PopupsFixture {};

TEST_F(GameDevInstallTest, TheGamePageIsInstalledOnlyInDevelopmentBuildsAndOutlivesTheFirstScene) {
    Modules::General::BuildInfo::SetDebugBuild(false);
    GameDev::InstallGameDevPage(false);
    EXPECT_EQ(Modules::DevMenu::DevCanvas::Instance(), nullptr);

    Modules::General::BuildInfo::SetDebugBuild(true);
    // The base fixture does not register the developer types, so it is done here before the scene
    // is loaded.
    GameDev::RegisterGameDevTypes();
    Orvo::Scene* first = engine.LoadScene(GameDev::ShowcaseScenePath);
    ASSERT_NE(first, nullptr);
    // The scene is active during the install, so a canvas that simply belonged to the current
    // scene would vanish with it below.
    engine.SetActiveScene(*first);
    GameDev::InstallGameDevPage(false);
    Modules::DevMenu::DevCanvas* canvas = Modules::DevMenu::DevCanvas::Instance();
    ASSERT_NE(canvas, nullptr);
    // The Ref can be tested after the unload to see whether the canvas still exists, which a raw
    // pointer could not tell.
    Orvo::Ref<Modules::DevMenu::DevCanvas> kept(canvas);
    engine.UnloadScene(*first);
    // A frame passes after the unload, so a destruction put off to the next frame would show as
    // well.
    Step();
    ASSERT_TRUE(kept);
    EXPECT_EQ(Modules::DevMenu::DevCanvas::Instance(), kept.Get());
    // The game's page has 25 controls, so more than 20 children tells it apart from a short page
    // and leaves room for a few to go.
    EXPECT_GT(kept->devMenu->widgetsParent->childCount(), 20) << "the game's page, not the camera tools";
}

} // namespace
} // namespace Tumblix::Testing
