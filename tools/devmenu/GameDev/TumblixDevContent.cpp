/*
 * Builds the game's page of developer controls and carries out what they ask for. Many controls
 * just raise an event that other code answers; others call the player, config or ad rules
 * directly. ListenForPageEvents adds the answers for unlocking modes, levels and the daily reward,
 * and the constructor calls it before adding any control. The reset button alone has state here:
 * resetArmed and its caption change together across OnResetPressed and
 * DevCanvas_OnDevContentEnable.
 */
#include "tools/devmenu/GameDev/TumblixDevContent.h"

#include "engine/base/ProcessState.h"
#include "engine/platform/ApplicationQuit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiLabel.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Config/GameConfig.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Rules/AdLimiter.h"
#include "game/shell/Rules/DailyRewards.h"
#include "game/shell/Screens/UiLevelSelection.h"
#include "game/shell/Screens/UiMainMenu.h"
#include "game/shell/Screens/ZubboAnimationScreen.h"
#include "game/shell/Skins/Skins.h"
#include "tools/devmenu/DevMenu/DevWidgetViews.h"

#include <vector>

namespace Tumblix::GameDev {

namespace {

using Events = Tumblix::TumblixDevContent;

// Works on a main menu that already exists and does nothing otherwise. ModesUnlocked sets its flag
// before raising the event that leads here, so the flag is already true when the tabs refresh.
void RefreshModeTabs() {
    if (!UiMainMenu::Protoform.HasInstance())
        return;
    if (UiMainMenu* menu = UiMainMenu::Protoform.Instance())
        for (const auto& tab : menu->ModeTabs())
            if (ModeTab* t = tab.Get())
                t->Refresh();
}

void UnlockLevels() {
    if (!UiLevelSelection::Protoform.HasInstance())
        return;
    if (UiLevelSelection* selection = UiLevelSelection::Protoform.Instance())
        for (const auto& grid : selection->grids)
            if (LevelsGrid* g = grid.Get())
                g->UseDebugUnlock();
}

void UnlockDailyReward() {
    DailyRewards::UnlockNextReward();
}

// Unlike the two refresh helpers above, this asks for the instance without checking HasInstance
// first, since its job is to bring the screen up.
void ShowHeroAnimation() {
    if (ZubboAnimationScreen* screen = ZubboAnimationScreen::Protoform.Instance())
        screen->Show();
}

} // namespace

void ListenForPageEvents() {
    static bool done = false;
    // The events' handlers go with the process state, and so does this.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] { done = false; });
    // The guard keeps one handler per event however many pages are made; a doubled handler would,
    // for instance, call UnlockNextReward twice for one press.
    if (done)
        return;
    done = true;
    Events::EventModesUnlocked::Subscribe(+[] { RefreshModeTabs(); });
    Events::EventUnlockeLevels::Subscribe(+[] { UnlockLevels(); });
    Events::EventUnlockDailyReward::Subscribe(+[] { UnlockDailyReward(); });
}

TumblixDevContent::TumblixDevContent() {
    ListenForPageEvents();
    AddButtonWidget("Unlock modes", "UNLOCK", [] { ModesUnlocked(); })
        .AddButtonWidget("Unlock levels", "UNLOCK", [] { EventUnlockeLevels::Register(); })
        .AddButtonWidget("Unlock skins", "UNLOCK",
                         [] {
                             // Goes through the normal purchase call for each listed skin, marked
                             // as free.
                             for (SkinType skin : Skins::SkinTypes)
                                 Player::BuySkin(skin, GameAnalytics::ItemGetType::Free);
                         })
        .AddButtonWidget("Unlock Daily Reward", "UNLOCK", [] { EventUnlockDailyReward::Register(); })
        .AddTumblerWidget("Trajectory", true, [](bool on) { EventTrajectory::Register(on); })
        .AddTumblerWidget("Announcers", true, [](bool on) { EventAnnoncers::Register(on); })
        .AddTumblerWidget("HUD", true, [](bool on) { EventHud::Register(on); })
        .AddButtonWidget("Set SL1 aiming", "Set",
                         [] { EventSetAimingType::Register(Level::Aiming::Type::SL1); })
        .AddButtonWidget("Set SL3 aiming", "Set",
                         [] { EventSetAimingType::Register(Level::Aiming::Type::SL3); })
        .AddButtonWidget("Zubbo Animation", "SHOW", [] { ShowHeroAnimation(); })
        .AddTumblerWidget("Show FPS", true, [](bool on) { EventEnableFps::Register(on); })
        .AddTumblerWidget("idle VFX target", true, [](bool on) { EventEnableIdleVfxTarget::Register(on); })
        .AddTumblerWidget("VFX target", true, [](bool on) { EventEnableVfxTarget::Register(on); })
        .AddTumblerWidget("VFX Win", true, [](bool on) { ShouldShowWinEffect = on; })
        .AddInputFloatWidget("Level finish delay", [](float v) { EventFinishDelayChanged::Register(v); })
        .AddColorWidget("Background", Orvo::Color::white(),
                        [](Orvo::Color c) { EventBackgroundColorChanged::Register(c); })
        .AddButtonWidget("AbbZubbos", "ADD", [] { EventAddZubbos::Register(AddedZubbos); })
        .AddButtonWidget("Notification", "SEND", [] { RegisterLocalNotification(); })
        .AddTumblerWidget("Interstitial", true, [](bool on) { AdLimiter::SetIsEnabled(on); })
        .AddButtonWidget("ResetPrefs", ResetCaption, [this] { OnResetPressed(); });
    // Takes the widget added last, so this line must directly follow the "ResetPrefs" button; that
    // is why the chain of calls breaks here. With another widget in between, the cast would treat
    // the wrong object as the reset button. The weak pointer leaves ownership with Widgets.
    resetButton = std::static_pointer_cast<Modules::DevMenu::ButtonWidget>(Widgets.back());
    // The gems row sets a total, while the stars row adds to what is there: with 10 additional
    // stars, entering 5 gives 15, and entering 5 again gives 20.
    AddInputIntWidget("New gems count", [](int n) { SetGemsCount(n); })
        .AddInputIntWidget("Stars To Add",
                           [](int n) { Player::SetAdditionalStars(Player::AdditionalStars() + n); })
        .AddInputFloatWidget("Speed gameplay", [](float v) { GameConfig::SetGameplayTimeScale(v); })
        .AddInputFloatWidget("Speed GUI", [](float v) { GameConfig::SetGuiTimeScale(v); });
}

TumblixDevContent::~TumblixDevContent() = default;

void TumblixDevContent::ModesUnlocked() {
    // Set before the event is raised, so handlers that read the flag already see the modes as
    // unlocked.
    AreModesUnlocked = true;
    EventModesUnlocked::Register();
}

void TumblixDevContent::ResetPrefs() {
    // The wipe comes before the quit request, so it has been made by the time the application
    // starts to close.
    Modules::General::CustomPrefstore::DeleteAll();
    Orvo::ApplicationQuit::Request();
}

void TumblixDevContent::SetGemsCount(int count) {
    // Turns a target into a difference. With 50 gems, a count of 20 removes 30 and a count of 80
    // adds 30; an equal count goes to AddGems with 0.
    const int current = Player::Gems();
    if (count < current)
        Player::TryRemoveGems(current - count, GameAnalytics::SpentGemsTarget::DevMenu);
    else
        Player::AddGems(count - current, GameAnalytics::GemsEarningSource::DevMenu, GameMode::None, 0);
}

// The first press sets resetArmed, changes the caption to "CONFIRM" and stops there. The second
// puts both back before it wipes the settings, so the button does not stay armed while the quit is
// pending.
void TumblixDevContent::OnResetPressed() {
    if (!resetArmed) {
        resetArmed = true;
        SetResetCaption(ResetConfirmCaption);
        return;
    }
    resetArmed = false;
    SetResetCaption(ResetCaption);
    ResetPrefs();
}

void TumblixDevContent::DevCanvas_OnDevContentEnable(bool isShowing) {
    // Closing the menu between the two presses cancels the reset, so the next press after
    // reopening asks again. Opening the menu changes nothing.
    if (!isShowing && resetArmed) {
        resetArmed = false;
        SetResetCaption(ResetCaption);
    }
}

void TumblixDevContent::SetResetCaption(const char* caption) {
    // Walks from the widget's record to its view, then to the button and its label. If any of
    // these is absent the caption stays as it is, but the callers change resetArmed regardless, so
    // arming does not depend on the view.
    auto record = resetButton.lock();
    Orvo::SceneObject* view = record ? record->InstantiatedWidget() : nullptr;
    auto* button = view ? view->GetComponent<Modules::DevMenu::UIButtonWidget>() : nullptr;
    if (Orvo::UiLabel* text = button ? button->text.Get() : nullptr)
        text->SetText(caption);
}

} // namespace Tumblix::GameDev
