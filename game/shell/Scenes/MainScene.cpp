/*
 * Drives the menu as a loop of callbacks. Init picks the first screen from the type of the
 * transfer record; the main menu's result goes back into ChangeScreen, and the other screens
 * return through ShowMainMenu when they close. Starting a level or bonus level records the screen
 * being left in transitionStartScreen and then switches scenes, and EndFadeOut closes that screen.
 * Callbacks hold a Ref to the scene rather than a plain pointer, because a screen may report after
 * the scene is gone.
 */
#include "game/shell/Scenes/MainScene.h"

#include "engine/scene/TypeRegistry.h"
#include "framework/advertising/Max/MaxPrivacyService.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Popups/OfferPopups.h"
#include "game/shell/Popups/SmallPopups.h"
#include "game/shell/Rules/DailyRewards.h"
#include "game/shell/Scenes/ShellScenes.h"
#include "game/shell/Screens/DailyRewardScreens.h"
#include "game/shell/Screens/LuckySpinScreen.h"
#include "game/shell/Screens/MenuScreens.h"
#include "game/shell/Screens/SkinsScreen.h"
#include "game/shell/Screens/UiLevelSelection.h"
#include "game/shell/Screens/UiSettings.h"
#include "game/shell/Time/LocalTime.h"

namespace Tumblix {

namespace {

using Modules::General::CustomPrefstore;

// Null when the registered privacy manager is of another type or there is none, so callers test
// the result before using it.
std::shared_ptr<Modules::Max::MaxPrivacyService> PrivacyService() {
    return std::dynamic_pointer_cast<Modules::Max::MaxPrivacyService>(
        Modules::General::Services::PrivacyManager());
}

} // namespace

Orvo::Routine MainScene::Init(std::shared_ptr<Core::ITransfer> data) {
    co_await Core::Scene::Init(data);
    // Installed before the first screen opens, since screens shown below may already call these
    // hooks.
    InstallScreenHooks();
    if (Core::AudioManager* audio = Core::AudioManager::Instance())
        audio->PlayMusic(music, 1.0f, true);
    Core::ITransfer* record = data.get();
    // The lucky-spin record derives the level record: asked first.
    if (auto* spin = dynamic_cast<LevelLuckySpinTransfer*>(record))
        LoadLuckySpin(*spin);
    else if (auto* screen = dynamic_cast<LoadMainSceneScreen*>(record))
        ChangeScreen(screen->route, GameMode::None);
    else if (auto* unlocked = dynamic_cast<ShowUnlockedMode*>(record))
        ChangeScreen(ScreenRoute::ToMainMenu, unlocked->unlockedMode);
    else if (dynamic_cast<ApplicationLaunch*>(record))
        StartRoutine(ShowApplicationStartProposals());
}

// Whoever starts a scene switch sets transitionStartScreen beforehand, so the old screen stays up
// until this point. Clearing it makes a second call harmless and keeps the next switch from
// closing a stale screen.
void MainScene::EndFadeOut() {
    if (transitionStartScreen)
        transitionStartScreen->Close();
    transitionStartScreen = nullptr;
}

// Fills the shared hook table through a reference, so menu screens can reach popups, ads and
// privacy without this scene being passed to them. The lambdas capture nothing of the scene and so
// stay callable after it is gone.
void MainScene::InstallScreenHooks() {
    MenuScreenHooks& hooks = MenuScreenHooks::Current();
    hooks.showInfo = [](const std::string& type) {
        // A type other than "NoAds" shows the no-internet text.
        if (UiInfo* info = UiInfo::Protoform.Instance())
            info->Show(type == "NoAds" ? UiInfo::Type::NoAds : UiInfo::Type::NoInternet, nullptr);
    };
    hooks.showVideo = [](std::function<void(CustomAdvertisingManager::VideoResult)> onResult,
                         std::function<void()> onClick) {
        CustomAdvertisingManager::ShowVideo(std::move(onResult), std::move(onClick));
    };
    hooks.showGemsReward = [](int count, const std::string& title, std::function<void()> onClaimed) {
        UiGemsReward* popup = UiGemsReward::Protoform.Instance();
        if (!popup) {
            // Without the popup the reward is still handed over at once, so a missing template
            // costs the player nothing. onClaimed must be callable: neither path tests it.
            onClaimed();
            return;
        }
        popup->Show(count, title, true, [onClaimed](std::any) { onClaimed(); });
    };
    hooks.isCmpAvailableForUser = [] {
        auto privacy = PrivacyService();
        return privacy && privacy->IsCmpAvailableForUser();
    };
    hooks.showCmpWindowFromSettings = [](std::function<void(bool)> onComplete) {
        if (auto privacy = PrivacyService())
            privacy->ShowCmpWindowFromSettings(std::move(onComplete));
        else if (onComplete)
            onComplete(false);
    };
}

void MainScene::ChangeScreen(ScreenRoute route, GameMode gameMode) {
    Orvo::Ref<MainScene> self(this);
    // Takes its argument as auto because the screens that share it may report results of different
    // types; the result itself is ignored.
    auto backToMenu = [self](auto) {
        if (MainScene* scene = self.Get())
            scene->ShowMainMenu();
    };
    switch (route) {
    case ScreenRoute::ToMainMenu:
        if (UiMainMenu* menu = UiMainMenu::Protoform.Instance()) {
            menu->Show(gameMode, [self](UiMainMenu::Result result) {
                if (MainScene* scene = self.Get())
                    scene->UiMainMenu_Hided(result);
            });
            // The gem gift is offered when the menu is opened by route. Coming back from settings,
            // the calendar or skins goes through ShowMainMenu, which opens the menu without
            // offering it again.
            StartRoutine(ShowMainMenuProposals());
        }
        break;
    case ScreenRoute::ToSettings:
        if (UiSettings* settings = UiSettings::Protoform.Instance())
            settings->Show(backToMenu);
        break;
    case ScreenRoute::ToDailyReward:
        if (UiCalendar* calendar = UiCalendar::Protoform.Instance())
            calendar->Show(false, backToMenu);
        break;
    case ScreenRoute::ToCustomization:
        if (Skin::SkinsScreen* skins = Skin::SkinsScreen::Protoform.Instance())
            skins->Show(backToMenu);
        break;
    case ScreenRoute::ToMode:
        if (UiLevelSelection* selection = UiLevelSelection::Protoform.Instance())
            selection->Show(gameMode, backToMenu, [self](GameMode mode, int index) {
                if (MainScene* scene = self.Get())
                    scene->UiLevelSelection_OnLevelSelected(mode, index);
            });
        break;
    case ScreenRoute::ToLuckySpin:
        LoadLuckySpin(std::nullopt);
        break;
    }
}

// Uses the Show overload without a mode, unlike the ToMainMenu route, which passes one on to the
// menu.
void MainScene::ShowMainMenu() {
    Orvo::Ref<MainScene> self(this);
    if (UiMainMenu* menu = UiMainMenu::Protoform.Instance())
        menu->Show([self](UiMainMenu::Result result) {
            if (MainScene* scene = self.Get())
                scene->UiMainMenu_Hided(result);
        });
}

void MainScene::UiMainMenu_Hided(UiMainMenu::Result result) {
    ChangeScreen(result.route, result.mode);
}

void MainScene::UiLevelSelection_OnLevelSelected(GameMode mode, int levelIndex) {
    // Set before the switch, so EndFadeOut finds the screen to close.
    transitionStartScreen = UiLevelSelection::Protoform.Instance();
    ShellScenes::Switch(levelScene, std::make_shared<LevelTransferData>(mode, levelIndex),
                        ShellScenes::Transition(transitionLink));
}

void MainScene::LoadLuckySpin(std::optional<LevelLuckySpinTransfer> returnInfo) {
    LuckySpinScreen* screen = LuckySpinScreen::Protoform.Instance();
    if (!screen)
        return;
    Orvo::Ref<MainScene> self(this);
    auto onBonusLevelGet = [self](GameMode mode, std::optional<LevelLuckySpinTransfer> info) {
        if (MainScene* scene = self.Get())
            scene->LuckySpinScreen_OnBonusLevelGet(mode, std::move(info));
    };
    // Two ways out of the wheel. With returnInfo the player came from a level, so the wheel stays
    // up and the level scene is loaded again. Without it the menu music is started again and the
    // wheel is hidden, and the callback given to Show below then opens the main menu.
    auto hideRequest = [self, returnInfo] {
        MainScene* scene = self.Get();
        if (!scene)
            return;
        if (returnInfo) {
            scene->transitionStartScreen = LuckySpinScreen::Protoform.Instance();
            // The lucky-spin record itself: the level scene brings back the result popup it parked.
            ShellScenes::Switch(scene->levelScene, std::make_shared<LevelLuckySpinTransfer>(*returnInfo),
                                ShellScenes::Transition(scene->transitionLink));
            return;
        }
        if (Core::AudioManager* audio = Core::AudioManager::Instance())
            audio->PlayMusic(scene->music, 1.0f, false);
        if (LuckySpinScreen* wheel = LuckySpinScreen::Protoform.Instance())
            wheel->Hide({});
    };
    screen->Show(returnInfo, onBonusLevelGet, hideRequest, [self](std::any) {
        if (MainScene* scene = self.Get())
            scene->ShowMainMenu();
    });
}

void MainScene::LuckySpinScreen_OnBonusLevelGet(GameMode bonusLevelMode,
                                                std::optional<LevelLuckySpinTransfer> returnInfo) {
    transitionStartScreen = LuckySpinScreen::Protoform.Instance();
    auto data = std::make_shared<BonusLevelTransferData>();
    data->bonusLevelType = bonusLevelMode;
    // With no level to go back to, levelTransferData is left as the record was created.
    if (returnInfo)
        // Kept as the lucky-spin record: handed back to this scene, it opens the wheel with its way back.
        data->levelTransferData = std::make_shared<LevelLuckySpinTransfer>(*returnInfo);
    ShellScenes::Switch(bonusLevelScene, std::move(data), ShellScenes::Transition(transitionLink));
}

Orvo::Routine MainScene::ShowApplicationStartProposals() {
    if (DailyRewards::CanShowAutomatically()) {
        if (UiCalendar* calendar = UiCalendar::Protoform.Instance()) {
            // Shared between the callback and the waiting routine, so the flag outlives whichever
            // of them ends first.
            auto hidden = std::make_shared<bool>(false);
            calendar->Show(true, [hidden](std::any) { *hidden = true; });
            // Bound outside the co_await: GCC 12 frees a shared_ptr captured in the awaited expression twice.
            auto wasHidden = [hidden] { return *hidden; };
            co_await Orvo::AwaitCondition(wasHidden);
        }
    }
    // Reached at once when the calendar is not due or has no instance, otherwise after it has
    // closed, so the menu never opens on top of it. ShowMainMenu makes no gift offer, hence the
    // explicit call that follows.
    ShowMainMenu();
    co_await ShowMainMenuProposals();
}

// Works on whole calendar days, not on hours passed. With 10 gems per day and the last gift taken
// three dates ago, the result is 3 * 10 = 30.
int MainScene::DueGemsGift() const {
    const Orvo::DateTime today = LocalTime::Today();
    if (!CustomPrefstore::HasKey(LastGemsTakenDateKey))
        return gemsPerDay;
    const Orvo::DateTime last = CustomPrefstore::GetDateTime(LastGemsTakenDateKey).Date();
    // Covers a gift already taken today and also a stored date ahead of today, for instance after
    // the clock was set back; both give 0 instead of a negative amount.
    if (!(last < today))
        return 0;
    const long long days = (today - last).Ticks() / Orvo::TimeSpan::TicksPerDay;
    // The day count is capped at 3650 before the narrowing cast, so at 10 gems per day the gift
    // never exceeds 36500.
    return static_cast<int>(std::min<long long>(days, 3650)) * gemsPerDay;
}

Orvo::Routine MainScene::ShowMainMenuProposals() {
    if (DueGemsGift() <= 0)
        co_return;
    // Touches are off for the half second before the popup, so the player cannot leave the menu
    // meanwhile. They come back on before the popup needs a press.
    Core::InputTouch::SetEnable(false);
    co_await Orvo::AwaitSeconds(GemsGiftDelay);
    Core::InputTouch::SetEnable(true);
    // Asked again after the wait, because the gift may have been claimed or the date may have
    // changed in the meantime.
    const int amount = DueGemsGift();
    if (amount <= 0)
        co_return;
    // The amount is fixed here, so the gems added match the number shown. The date is stored at
    // the claim and not at the offer: if the game ends with the popup open, the gift stays due.
    auto claim = [amount] {
        Player::AddGems(amount, GameAnalytics::GemsEarningSource::DailyGemsGift, GameMode::None, 0);
        CustomPrefstore::SetDateTime(LastGemsTakenDateKey, LocalTime::Today());
    };
    if (UiGemsReward* popup = UiGemsReward::Protoform.Instance())
        popup->Show(amount, GemsGiftTitle, true, [claim](std::any) { claim(); });
    else
        claim();
}

void MainScene::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<MainScene>("MainScene");
    b.ORVO_FIELD(MainScene, levelScene)
        .ORVO_FIELD(MainScene, bonusLevelScene)
        .ORVO_FIELD(MainScene, transitionLink)
        .ORVO_FIELD(MainScene, gemsPerDay);
    // The clip goes through its own helper instead of ORVO_FIELD.
    Core::ClipField(b, "music", &MainScene::music);
}

} // namespace Tumblix
