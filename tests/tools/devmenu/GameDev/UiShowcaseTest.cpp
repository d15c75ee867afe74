// The screen showcase scene: one button per screen and popup, each opening the real screen with sample data,
// and the stand-ins for the scenes that normally answer their way out.
#include "tools/devmenu/GameDev/UiShowcase.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/runtime/Units/ShownUnits.h"
#include "game/shell/Popups/LevelResultPopups.h"
#include "game/shell/Popups/OfferPopups.h"
#include "game/shell/Popups/SmallPopups.h"
#include "game/shell/Screens/DailyRewardScreens.h"
#include "game/shell/Screens/LuckySpinScreen.h"
#include "game/shell/Screens/SkinsScreen.h"
#include "game/shell/Screens/UiLevelSelection.h"
#include "game/shell/Screens/UiMainMenu.h"
#include "game/shell/Screens/UiSettings.h"
#include "tests/tools/devmenu/GameDev/GameDevFixture.h"

#include <typeindex>

namespace Tumblix::Testing {
namespace {

using Showcase::ShowButton;
using Showcase::UiShowcase;

// Loading the scene in the constructor gives each test a fresh showcase. If the scene is missing
// or no root object carries the component, showcase stays null, so a test has to check it before
// use.
struct UiShowcaseTest : GameDevFixture {
    UiShowcase* showcase = nullptr;

    UiShowcaseTest() {
        Orvo::Scene* scene = engine.LoadScene(GameDev::ShowcaseScenePath);
        EXPECT_NE(scene, nullptr);
        Step();
        // The fallback to an empty list keeps the loop from dereferencing a scene that failed to
        // load; that failure is already recorded by the expectation above.
        for (Orvo::SceneObject* root : scene ? scene->GetRootObjects() : std::vector<Orvo::SceneObject*>{})
            if (auto* s = root->GetComponent<UiShowcase>())
                showcase = s;
    }
    // Finds a button by its exact label text. A reference cannot say "not found", so a missing
    // label records a failure and then throws, which ends the calling test at that point.
    ShowButton& Button(const std::string& text) {
        for (const auto& b : showcase->Buttons())
            if (b->label->text() == text)
                return *b.Get();
        ADD_FAILURE() << "no button " << text;
        throw std::runtime_error(text);
    }
    // The units on screen, by handle.
    static std::vector<Orvo::Behaviour*> Shown() {
        std::vector<Orvo::Behaviour*> shown;
        // Empty handles are skipped, so a caller may dereference every pointer it gets back.
        for (const auto& u : Core::ShownUnits::Units())
            if (u)
                shown.push_back(u.Get());
        return shown;
    }
};

TEST_F(UiShowcaseTest, EveryButtonOpensItsScreenOnceAndTheScreenCloses) {
    ASSERT_NE(showcase, nullptr);
    // std::type_index wraps a type_info so that it can be stored in a table and compared by value.
    struct Row {
        const char* text;
        std::type_index type;
    };
    // Rows are matched to the buttons by position, so a button added to the showcase needs its row
    // at the same place. Variants of one screen share a type, for example both UiPause rows, and
    // only the label tells them apart.
    const Row rows[] = {
        {"Lucky Spin Screen", typeid(LuckySpinScreen)},
        {"Skins Screen", typeid(Skin::SkinsScreen)},
        {"Ui Main Menu", typeid(UiMainMenu)},
        {"Ui Main Menu (Unlock Ricochet)", typeid(UiMainMenu)},
        {"Ui Settings", typeid(UiSettings)},
        {"Ui Level Selection", typeid(UiLevelSelection)},
        {"Ui Calendar", typeid(UiCalendar)},
        {"Ui Daily Reward (Gems)", typeid(UiDailyReward)},
        {"Ui Daily Reward (Skin)", typeid(UiDailyReward)},
        {"Skin Reward Popup", typeid(SkinRewardPopup)},
        {"Super Zubbo Popup", typeid(SuperZubboPopup)},
        {"Ui Gems Reward", typeid(UiGemsReward)},
        {"No Internet Popup", typeid(UiInfo)},
        {"No ads Popup", typeid(UiInfo)},
        {"Something Went Wrong Popup", typeid(UiInfo)},
        {"Ui Level Complete", typeid(UiLevelComplete)},
        {"Ui Level Complete (Last Level)", typeid(UiLevelComplete)},
        {"Ui Level Failed", typeid(UiLevelFailed)},
        {"Ui New Mode (Ricochet)", typeid(UiNewMode)},
        {"Ui New Mode (Multi Cannons)", typeid(UiNewMode)},
        {"Ui Pause", typeid(UiPause)},
        {"Ui Pause (Without replay button For Bonus Level)", typeid(UiPause)},
        {"Rate Us Popup", typeid(RateUsPopup)},
        {"Bonus Level Completed Popup", typeid(BonusLevelCompletedPopup)},
        {"Free Skin Popup", typeid(FreeSkinPopup)},
    };
    // The sizes must agree before the loop, because it indexes the buttons with the row number.
    ASSERT_EQ(showcase->Buttons().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& [text, type] = rows[i];
        ShowButton& button = *showcase->Buttons()[i];
        ASSERT_EQ(button.label->text(), text) << i;
        button.button->onClick.Invoke();
        Step(0.02, 5);
        std::vector<Orvo::Behaviour*> shown = Shown();
        // Exactly one unit may be on screen. A second one would mean that the button opened its
        // screen twice or that the previous row left something behind.
        ASSERT_EQ(shown.size(), 1u) << text;
        // typeid on the dereferenced pointer yields the dynamic type, so the match is exact and a
        // class derived from the expected one would fail.
        EXPECT_EQ(std::type_index(typeid(*shown[0])), type) << text;
        EXPECT_TRUE(shown[0]->sceneObject().activeSelf()) << text;
        // A cast to a reference throws std::bad_cast when the unit does not implement IClosable,
        // so every screen in the table has to be closable.
        dynamic_cast<Core::IClosable&>(*shown[0]).Close();
        Step();
        EXPECT_TRUE(Shown().empty()) << text;
        // The pointer was taken before closing and is read again here: closing is expected to
        // deactivate the object and leave it in existence.
        EXPECT_FALSE(shown[0]->sceneObject().activeSelf()) << text;
    }
}

// Follows the popup's way out: its route to the main menu is raised as an event, and the showcase
// answers by closing the popup and clearing its current element.
TEST_F(UiShowcaseTest, LeavingTheFreeSkinPopupTowardsTheMenuClosesItInsteadOfSwitchingScenes) {
    Button("Free Skin Popup").button->onClick.Invoke();
    Step(0.02, 5);
    FreeSkinPopup* popup = FreeSkinPopup::Protoform.Instance();
    ASSERT_TRUE(popup->sceneObject().activeSelf());
    EXPECT_EQ(showcase->CurrentElement(), popup);
    // Registering the event stands for the popup's own exit; the result is checked one step later.
    EventLoadMenu::Register(ScreenRoute::ToMainMenu);
    Step();
    EXPECT_FALSE(popup->sceneObject().activeSelf());
    EXPECT_EQ(showcase->CurrentElement(), nullptr);
    EXPECT_NE(showcase, nullptr) << "the showcase scene stays";
}

// Both popups leave through an event of their own instead of a direct Close, and the showcase has
// to answer each by hiding the popup that raised it.
TEST_F(UiShowcaseTest, PlayingTheNewModeAndLeavingTheBonusResultHideThosePopups) {
    Button("Ui New Mode (Ricochet)").button->onClick.Invoke();
    Step(0.02, 5);
    UiNewMode* newMode = UiNewMode::Protoform.Instance();
    ASSERT_TRUE(newMode->sceneObject().activeSelf());
    UiNewMode::EventPlayNewMode::Register();
    // Sixty steps of 0.02 make 1.2 seconds, against 0.1 for opening, which leaves room for a popup
    // that does not vanish at once.
    Step(0.02, 60);
    EXPECT_FALSE(newMode->sceneObject().activeSelf());

    // The second half reuses the same showcase, so it also shows that a new popup can be opened
    // after the first was hidden through its event.
    Button("Bonus Level Completed Popup").button->onClick.Invoke();
    Step(0.02, 5);
    BonusLevelCompletedPopup* bonus = BonusLevelCompletedPopup::Protoform.Instance();
    ASSERT_TRUE(bonus->sceneObject().activeSelf());
    BonusLevelCompletedPopup::EventBack::Register();
    Step(0.02, 60);
    EXPECT_FALSE(bonus->sceneObject().activeSelf());
}

} // namespace
} // namespace Tumblix::Testing
