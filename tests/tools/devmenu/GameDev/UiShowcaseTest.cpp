// The screen showcase scene: one button per screen and popup, each opening the real screen with sample data,
// and the stand-ins for the scenes that normally answer their way out.
#include "tools/devmenu/GameDev/UiShowcase.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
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

struct UiShowcaseTest : GameDevFixture {
    UiShowcase* showcase = nullptr;

    UiShowcaseTest() {
        Orvo::Scene* scene = engine.LoadScene(GameDev::ShowcaseScenePath);
        EXPECT_NE(scene, nullptr);
        Step();
        for (Orvo::SceneObject* root : scene ? scene->GetRootObjects() : std::vector<Orvo::SceneObject*>{})
            if (auto* s = root->GetComponent<UiShowcase>())
                showcase = s;
    }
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
        for (const auto& u : Core::ShownUnits::Units())
            if (u)
                shown.push_back(u.Get());
        return shown;
    }
};

TEST_F(UiShowcaseTest, EveryButtonOpensItsScreenOnceAndTheScreenCloses) {
    ASSERT_NE(showcase, nullptr);
    struct Row {
        const char* text;
        std::type_index type;
        std::string templatePath;
    };
    const Row rows[] = {
        {"Lucky Spin Screen", typeid(LuckySpinScreen), LuckySpinScreen::Protoform.path},
        {"Skins Screen", typeid(Skin::SkinsScreen), Skin::SkinsScreen::Protoform.path},
        {"Ui Main Menu", typeid(UiMainMenu), UiMainMenu::Protoform.path},
        {"Ui Main Menu (Unlock Ricochet)", typeid(UiMainMenu), UiMainMenu::Protoform.path},
        {"Ui Settings", typeid(UiSettings), UiSettings::Protoform.path},
        {"Ui Level Selection", typeid(UiLevelSelection), UiLevelSelection::Protoform.path},
        {"Ui Calendar", typeid(UiCalendar), UiCalendar::Protoform.path},
        {"Ui Daily Reward (Gems)", typeid(UiDailyReward), UiDailyReward::Protoform.path},
        {"Ui Daily Reward (Skin)", typeid(UiDailyReward), UiDailyReward::Protoform.path},
        {"Skin Reward Popup", typeid(SkinRewardPopup), SkinRewardPopup::Protoform.path},
        {"Super Zubbo Popup", typeid(SuperZubboPopup), SuperZubboPopup::Protoform.path},
        {"Ui Gems Reward", typeid(UiGemsReward), UiGemsReward::Protoform.path},
        {"No Internet Popup", typeid(UiInfo), UiInfo::Protoform.path},
        {"No ads Popup", typeid(UiInfo), UiInfo::Protoform.path},
        {"Something Went Wrong Popup", typeid(UiInfo), UiInfo::Protoform.path},
        {"Ui Level Complete", typeid(UiLevelComplete), UiLevelComplete::Protoform.path},
        {"Ui Level Complete (Last Level)", typeid(UiLevelComplete), UiLevelComplete::Protoform.path},
        {"Ui Level Failed", typeid(UiLevelFailed), UiLevelFailed::Protoform.path},
        {"Ui New Mode (Ricochet)", typeid(UiNewMode), UiNewMode::Protoform.path},
        {"Ui New Mode (Multi Cannons)", typeid(UiNewMode), UiNewMode::Protoform.path},
        {"Ui Pause", typeid(UiPause), UiPause::Protoform.path},
        {"Ui Pause (Without replay button For Bonus Level)", typeid(UiPause), UiPause::Protoform.path},
        {"Rate Us Popup", typeid(RateUsPopup), RateUsPopup::Protoform.path},
        {"Bonus Level Completed Popup", typeid(BonusLevelCompletedPopup),
         BonusLevelCompletedPopup::Protoform.path},
        {"Free Skin Popup", typeid(FreeSkinPopup), FreeSkinPopup::Protoform.path},
    };
    ASSERT_EQ(showcase->Buttons().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& [text, type, templatePath] = rows[i];
        ShowButton& button = *showcase->Buttons()[i];
        ASSERT_EQ(button.label->text(), text) << i;
        button.button->onClick.Invoke();
        Step(0.02, 5);
        std::vector<Orvo::Behaviour*> shown = Shown();
        if (!Orvo::Template::Load(templatePath)) {
            // A screen whose template is not authored yet: its button shows nothing and breaks nothing.
            EXPECT_TRUE(shown.empty()) << text;
            continue;
        }
        ASSERT_EQ(shown.size(), 1u) << text;
        EXPECT_EQ(std::type_index(typeid(*shown[0])), type) << text;
        EXPECT_TRUE(shown[0]->sceneObject().activeSelf()) << text;
        dynamic_cast<Core::IClosable&>(*shown[0]).Close();
        Step();
        EXPECT_TRUE(Shown().empty()) << text;
        EXPECT_FALSE(shown[0]->sceneObject().activeSelf()) << text;
    }
}

TEST_F(UiShowcaseTest, LeavingTheFreeSkinPopupTowardsTheMenuClosesItInsteadOfSwitchingScenes) {
    Button("Free Skin Popup").button->onClick.Invoke();
    Step(0.02, 5);
    FreeSkinPopup* popup = FreeSkinPopup::Protoform.Instance();
    ASSERT_TRUE(popup->sceneObject().activeSelf());
    EXPECT_EQ(showcase->CurrentElement(), popup);
    EventLoadMenu::Register(ScreenRoute::ToMainMenu);
    Step();
    EXPECT_FALSE(popup->sceneObject().activeSelf());
    EXPECT_EQ(showcase->CurrentElement(), nullptr);
    EXPECT_NE(showcase, nullptr) << "the showcase scene stays";
}

TEST_F(UiShowcaseTest, PlayingTheNewModeAndLeavingTheBonusResultHideThosePopups) {
    Button("Ui New Mode (Ricochet)").button->onClick.Invoke();
    Step(0.02, 5);
    UiNewMode* newMode = UiNewMode::Protoform.Instance();
    ASSERT_TRUE(newMode->sceneObject().activeSelf());
    UiNewMode::EventPlayNewMode::Register();
    Step(0.02, 60);
    EXPECT_FALSE(newMode->sceneObject().activeSelf());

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
