/*
 * Enters the shell's components in the global type registry, along with a state listener and the
 * advertising manager for the start-up queue. RegisterShellTypes is a flat list of calls that
 * share one registry; a class describes its own fields in RegisterFields, and this function
 * decides only that the class is entered. A new component with authored fields needs its own call
 * here.
 */
#include "game/shell/ShellTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "framework/core/Initialization/InitQueueServiceRegistry.h"
#include "game/shell/Advertising/CustomAdvertisingManager.h"
#include "game/shell/Feedback/ButtonEffect.h"
#include "game/shell/Feedback/ButtonVibration.h"
#include "game/shell/Feedback/PlaySoundStateMachine.h"
#include "game/shell/Launch/GDPRScreen.h"
#include "game/shell/Launch/GameTumblix.h"
#include "game/shell/Launch/Gdpr.h"
#include "game/shell/Popups/LevelResultPopups.h"
#include "game/shell/Popups/OfferPopups.h"
#include "game/shell/Popups/SmallPopups.h"
#include "game/shell/Scenes/MainScene.h"
#include "game/shell/Screens/DailyRewardScreens.h"
#include "game/shell/Screens/GemsLabel.h"
#include "game/shell/Screens/LuckySpinScreen.h"
#include "game/shell/Screens/SkinsScreen.h"
#include "game/shell/Screens/UiLevelSelection.h"
#include "game/shell/Screens/UiMainMenu.h"
#include "game/shell/Screens/UiSettings.h"
#include "game/shell/Screens/ZubboAnimationScreen.h"
#include "game/shell/Skins/CharacterView.h"
#include "game/shell/Skins/SkinConfig.h"
#include "game/shell/Ui/SafeRect.h"
#include "game/shell/Ui/ShowingAnimator.h"
#include "game/shell/Ui/UiTransition.h"
#include "game/shell/Ui/UiWaiting.h"

namespace Tumblix {

void RegisterShellTypes() {
    // The flag lasts for the process and is never cleared, so a second call can't enter a type
    // twice.
    static bool done = false;
    if (done)
        return;
    // Set before the work, so a call made from inside a registration returns at once too.
    done = true;
    PlaySoundStateMachine::RegisterStateListener();
    // The queue names the game's advertising manager in place of the framework's.
    Modules::General::InitQueueServiceRegistry::Register<CustomAdvertisingManager>();
    Orvo::TypeRegistry& registry = Orvo::TypeRegistry::Global();

    // The level's result popups and the pause.
    UiLevelComplete::RegisterFields(registry);
    UiLevelFailed::RegisterFields(registry);
    UiPause::RegisterFields(registry);

    // Offers and information.
    Ui::UiInfoItem::RegisterFields(registry);
    UiInfo::RegisterFields(registry);
    SuperZubboPopup::RegisterFields(registry);
    BonusLevelCompletedPopup::RegisterFields(registry);
    BonusLevelLastChancePopup::RegisterFields(registry);

    // The small popups.
    UiNewMode::RegisterFields(registry);
    UiGemsReward::RegisterFields(registry);
    FreeSkinPopup::RegisterFields(registry);
    SkinRewardPopup::RegisterFields(registry);
    RateUsPopup::RegisterFields(registry);

    // The menu screens: main menu, settings, daily reward and calendar, lucky spin.
    ModeTab::RegisterFields(registry);
    // UiMainMenu has refs to this type and to ModeTab, yet both are components with entries of
    // their own.
    LuckySpinMenuButton::RegisterFields(registry);
    UiMainMenu::RegisterFields(registry);
    // UiSettings has no field for this module and finds it among its children, so the module must
    // sit below the screen's object.
    UiSettingsModule::RegisterFields(registry);
    UiSettings::RegisterFields(registry);
    DailyRewardStateItem::RegisterFields(registry);
    RewardPreview::RegisterFields(registry);
    UiDailyRewardCell::RegisterFields(registry);
    UiDailyReward::RegisterFields(registry);
    UiCalendar::RegisterFields(registry);
    Slot::RegisterFields(registry);
    Wheel::RegisterFields(registry);
    LuckySpinScreen::RegisterFields(registry);

    // Level selection, the skins screen and the hero animation screen.
    Ui::LevelButtonItem::RegisterFields(registry);
    LevelButton::RegisterFields(registry);
    LevelsGrid::RegisterFields(registry);
    UiLevelSelection::RegisterFields(registry);
    // ZubboAnimationScreen, entered below, has a field of this type, so this one entry serves the
    // developer screen too.
    Skin::CustomizationZubboPreview::RegisterFields(registry);
    Skin::SkinPanel::RegisterFields(registry);
    Skin::SkinsScreen::RegisterFields(registry);
    ZubboAnimationScreen::RegisterFields(registry);

    // The launch and menu scenes, feedback and interface pieces, skins and the character view.
    GameTumblix::RegisterFields(registry);
    Gdpr::RegisterFields(registry);
    GDPRScreen::RegisterFields(registry);
    MainScene::RegisterFields(registry);
    ButtonEffect::RegisterFields(registry);
    ButtonVibration::RegisterFields(registry);
    UiTransition::RegisterFields(registry);
    Ui::ShowingAnimator::RegisterFields(registry);
    Ui::SafeRect::RegisterFields(registry);
    Ui::UiWaiting::RegisterFields(registry);
    // UiMainMenu and UiSettings above both hold a label of this type; one entry serves them.
    GemsLabel::RegisterFields(registry);
    // Skins::InstantiateConfig looks for this component on the copied template and destroys the
    // copy when it isn't there.
    SkinConfig::RegisterFields(registry);
    // ShellFigureLook::Apply dresses a figure only when its view is of this type.
    CharacterView::RegisterFields(registry);
}

} // namespace Tumblix
