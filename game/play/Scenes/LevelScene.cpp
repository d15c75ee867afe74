/*
 * Drives ordinary levels through load, play, result and the next load. LoadLevel resets the state
 * of an attempt and starts the level; shots and gems are counted while it runs, and Level_Finish
 * branches into winning or losing. Popups then carry the flow in callbacks, and those that lead to
 * another level end in TryLoadLevel, which checks the index and starts LoadLevel again. The clock
 * is stopped while results and offers are up, and LoadLevel or the callbacks set it going again.
 */
#include "game/play/Scenes/LevelScene.h"

#include "engine/render/Camera.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "framework/core/Debug/CustomDebug.h"
#include "game/level/Dev/TumblixDevContent.h"
#include "game/level/LevelsRepository/LevelsContainer.h"
#include "game/level/Objects/Gem.h"
#include "game/level/Projectiles/SuperZubboProjectile.h"
#include "game/play/Scenes/LevelHud.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/shell/Advertising/CustomAdvertisingManager.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Config/GameConfig.h"
#include "game/shell/Modes/ModesInfo.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Popups/OfferPopups.h"
#include "game/shell/Rules/AdLimiter.h"
#include "game/shell/Rules/FreeSkin.h"
#include "game/shell/Rules/Notifications.h"
#include "game/shell/Rules/RateUs.h"
#include "game/shell/Rules/SuperZubboConfig.h"
#include "game/shell/Rules/TutorialManager.h"
#include "game/shell/Transfers.h"

#include <algorithm>

namespace Tumblix {

// The two branches mirror each other: an event added to one needs its line in the other.
void LevelScene::SubscribeOwn(bool value) {
    if (value) {
        Level::Level::EventAutoaimTutorialRequest::Subscribe(onTutorialRequest);
        Level::Level::EventProjectileReturned::Subscribe(onReturned);
        Level::Objects::Gem::EventFlightEnd::Subscribe(onGemFlightEnd);
        TumblixDevContent::EventFinishDelayChanged::Subscribe(onFinishDelay);
        DebugPanel::EventToPrevsLevel::Subscribe(onPrevLevel);
        DebugPanel::EventToNextLevel::Subscribe(onNextLevel);
        UiNewMode::EventPlayNewMode::Subscribe(onPlayNewMode);
    } else {
        Level::Level::EventAutoaimTutorialRequest::Unsubscribe(onTutorialRequest);
        Level::Level::EventProjectileReturned::Unsubscribe(onReturned);
        Level::Objects::Gem::EventFlightEnd::Unsubscribe(onGemFlightEnd);
        TumblixDevContent::EventFinishDelayChanged::Unsubscribe(onFinishDelay);
        DebugPanel::EventToPrevsLevel::Unsubscribe(onPrevLevel);
        DebugPanel::EventToNextLevel::Unsubscribe(onNextLevel);
        UiNewMode::EventPlayNewMode::Unsubscribe(onPlayNewMode);
    }
}

Orvo::Routine LevelScene::Init(std::shared_ptr<Core::ITransfer> data) {
    co_await Core::Scene::Init(data);
    // Without a level record the scene falls back to the first Classic level, since a null record
    // also gives index 0 below.
    auto* record = dynamic_cast<LevelTransferData*>(data.get());
    currentMode = record ? record->mode : GameMode::Classic;
    ShowHudAndPlayMusic();
    // Snapshot of the open modes; ShowUiLevelComplete compares against it to find a mode that the
    // win has opened.
    openModes = ModesInfo::GetOpenModes();
    triesCount = 1;
    if (Level::Level* l = level.Get())
        l->Init(Orvo::Camera::main());
    // Coming back from the lucky spin, nothing is loaded: the record built in LoadMainMenu
    // restores mode and index, and the result screen resumes where it was paused.
    if (dynamic_cast<LevelLuckySpinTransfer*>(record)) {
        currentLevelIndex = record->index;
        if (UiLevelComplete* popup = UiLevelComplete::Protoform.Instance()) {
            popup->Resume([this](UiLevelComplete::HideResult r) { OnHideLevelComplete(r); });
            SetActivePopup(popup);
        }
        co_await Orvo::NextFrame{};
        co_return;
    }
    const int index = record ? record->index : 0;
    // Valid indices run from 0 to the enabled count minus one: with 30 enabled levels, 29 loads
    // and 30 ends here with loadError set.
    if (index < 0 || index >= LevelsRepository::LevelsContainer::GetEnabledLevelsCount(currentMode)) {
        loadError = "there is no level " + std::to_string(index) + " of mode " +
                    std::to_string(static_cast<int>(currentMode)) + " (" +
                    std::to_string(LevelsRepository::LevelsContainer::GetEnabledLevelsCount(currentMode)) +
                    " enabled)";
        Modules::General::CustomDebug::LogWarning(loadError);
        co_await Orvo::NextFrame{};
        co_return;
    }
    co_await LoadLevel(index);
    co_await Orvo::NextFrame{};
}

// The result screen is paused only after the fade, and only when LoadMainMenu has set the flag on
// the way to the lucky spin.
void LevelScene::EndFadeOut() {
    PlayScene::EndFadeOut();
    if (shouldPauseUiLevelComplete)
        if (UiLevelComplete* popup = UiLevelComplete::Protoform.Instance())
            popup->Pause();
}

// Resets what belongs to one attempt. triesCount is left alone, because the callers decide whether
// the load is a retry or a fresh level.
Orvo::Routine LevelScene::LoadLevel(int levelIndex) {
    HideTutorial();
    wasSuperZubboUsed = false;
    earnedGemsCount = 0;
    currentLevelIndex = levelIndex;
    Level::Level* l = level.Get();
    if (!l)
        co_return;
    l->Play(currentMode, levelIndex, false);
    StartStatictics();
    co_await Orvo::NextFrame{};
    SetGameplayTimeScale();
    // The level is looked up again because it may have gone during the frame's wait. Restoring the
    // time scale just above is what restarts the clock when the load follows a popup that stopped
    // it.
    if (Level::Level* still = level.Get()) {
        LevelHud::AddProjectiles(still->AllProjectiles());
        LevelHud::SetTrajectoryVisible(true);
        still->AllowShoot();
    }
}

void LevelScene::StartStatictics() {
    // The previous attempt's stopwatch stops with it.
    if (timer)
        timer->Enable(false);
    timer = std::make_unique<Core::Timer>(true, true);
    spentProjectilesCount = 0;
}

void LevelScene::Cannon_EventShot(Level::Objects::ICannonProjectile* projectile) {
    // Super figures are left out of the count, which feeds the stars, the result screen and the
    // analytics.
    if (!dynamic_cast<Level::SuperZubboProjectile*>(projectile))
        ++spentProjectilesCount;
}

void LevelScene::Gem_OnFlightEnd() {
    Player::AddGems(1, GameAnalytics::GemsEarningSource::Level, currentMode, currentLevelIndex);
    ++earnedGemsCount;
    Player::CollectGemOnLevel(currentMode, currentLevelIndex);
}

// Only running out of projectiles is a defeat; any other finish type counts as a win. The timer
// stops first, so the delay before the result screen is not part of the play time.
void LevelScene::Level_Finish(Level::Level::FinishType finishType) {
    if (timer)
        timer->Enable(false);
    HideTutorial();
    if (finishType == Level::Level::FinishType::RunOutOfProjectiles)
        LoseLevel();
    else
        WinLevel();
}

void LevelScene::WinLevel() {
    int stars = MaxStarsCount;
    // An attempt helped by super figures gets full stars whatever was spent. Otherwise the header
    // rates the shots, and a missing header gives one star.
    if (!wasSuperZubboUsed) {
        auto header = LevelsRepository::LevelsContainer::GetEnabledHeader(currentMode, currentLevelIndex);
        stars = header ? header->GetEarnedStars(spentProjectilesCount) : 1;
    }
    earnedStarsCount = stars;
    std::optional<Player::Data::LevelInfo> info = Player::GetLevelInfo(currentMode, currentLevelIndex);
    // Progress is written only when it improves: a stored 2 is replaced by 3, while a stored 3
    // survives a later 2.
    if (!info || info->receivedStars < stars)
        Player::CompleteLevel(currentMode, currentLevelIndex, stars);
    SendLevelFinishEvent(true, stars);
    StartRoutine(ShowUiLevelComplete());
}

void LevelScene::SendLevelFinishEvent(bool win, int receivedStars) {
    Level::Level* l = level.Get();
    // A win reports whole seconds, so 42.9 is sent as 42; a defeat reports 0 for both time and
    // stars.
    const float winTime = win && timer ? static_cast<float>(static_cast<int>(timer->Time)) : 0.0f;
    GameAnalytics::SendMatchFinishEvent(currentMode, currentLevelIndex, win, l ? l->AllProjectiles() : 0,
                                        spentProjectilesCount, winTime, win ? receivedStars : 0,
                                        wasSuperZubboUsed, earnedGemsCount);
}

Orvo::Routine LevelScene::ShowUiLevelComplete() {
    // Input is off during the delay so that touches cannot act on a finished level. The clock is
    // stopped only after the wait.
    Core::InputTouch::SetEnable(false);
    co_await Orvo::AwaitSeconds(secondsToFinishLevel);
    Core::InputTouch::SetEnable(true);
    lastOpenedMode = GameMode::None;
    std::vector<GameMode> modes = ModesInfo::GetOpenModes();
    // A differing count means the set of modes has changed, and the first one absent from the
    // snapshot is announced. Updating the snapshot keeps the next win from announcing it again.
    if (modes.size() != openModes.size()) {
        for (GameMode m : modes)
            if (std::find(openModes.begin(), openModes.end(), m) == openModes.end()) {
                lastOpenedMode = m;
                break;
            }
        openModes = modes;
    }
    Orvo::Time::SetTimeScale(0.0f);
    // The index counts from zero, so with 30 enabled levels index 29 is the last.
    isLastLevel =
        LevelsRepository::LevelsContainer::GetEnabledLevelsCount(currentMode) == currentLevelIndex + 1;
    // At most one popup comes ahead of the result here. The free skin takes precedence and leads
    // on to the result screen when hidden; if its template is missing, the flow falls through to
    // the new mode check.
    if (FreeSkin::ShouldShowPopup()) {
        if (FreeSkinPopup* popup = FreeSkinPopup::Protoform.Instance()) {
            SetActivePopup(popup);
            popup->Show([this](std::any) { ShowLevelCompletedPopup(); });
            co_return;
        }
    }
    if (lastOpenedMode != GameMode::None) {
        if (UiNewMode* popup = UiNewMode::Protoform.Instance()) {
            SetActivePopup(popup);
            popup->Show(lastOpenedMode, nullptr);
            co_return;
        }
    }
    ShowLevelCompletedPopup();
}

void LevelScene::ShowLevelCompletedPopup() {
    wasNotificationsRegistrationRequested = false;
    UiLevelComplete* popup = UiLevelComplete::Protoform.Instance();
    if (!popup) {
        Modules::General::CustomDebug::LogError("The result screen 'UiLevelComplete' is missing");
        return;
    }
    SetActivePopup(popup);
    popup->Show([this](UiLevelComplete::HideResult r) { OnHideLevelComplete(r); },
                [this] {
                    // The test is for equality, so the request is made only when the completed
                    // count is exactly at the threshold. The hook requestNotificationsRegistration
                    // replaces the default request when it is set, and the answer is kept for
                    // OnHideLevelComplete.
                    if (Player::CompletedLevesCount() == CompletedLevelsToRegisterNotifications)
                        wasNotificationsRegistrationRequested =
                            requestNotificationsRegistration
                                ? requestNotificationsRegistration()
                                : Notifications::RequestNotificationsRegistration();
                },
                PlayTime(), spentProjectilesCount, earnedStarsCount, currentLevelIndex, isLastLevel);
}

void LevelScene::GoToNextLevel() {
    triesCount = 1;
    TryLoadLevel(currentLevelIndex + 1);
}

// Picks what follows the result screen, in order of precedence: replay, rating request,
// notification request, then the plain next level. Only the last of these asks for an
// interstitial.
void LevelScene::OnHideLevelComplete(UiLevelComplete::HideResult result) {
    activeLeaveablePopup = nullptr;
    if (result == UiLevelComplete::HideResult::Reload) {
        triesCount = 1;
        ReloadLevel(false);
        return;
    }
    if (!wasSuperZubboUsed && RateUs::CanShowRateUs() && earnedStarsCount == MaxStarsCount) {
        RateUs::OnPopupShow();
        // A null popup covers two cases: the native rating dialog is available and is shown
        // instead, or the template is missing. Both go straight to the next level.
        RateUsPopup* popup = RateUs::IsNativePopupAvailable() ? nullptr : RateUsPopup::Protoform.Instance();
        if (!popup) {
            if (RateUs::IsNativePopupAvailable())
                RateUs::ShowNativePopup();
            GoToNextLevel();
            return;
        }
        SetActivePopup(popup);
        popup->Show([this](RateUsPopup::Result r) {
            activeLeaveablePopup = nullptr;
            GameAnalytics::SendRateUsEvent(r == RateUsPopup::Result::Rate
                                               ? GameAnalytics::RateUsResult::Rate
                                               : GameAnalytics::RateUsResult::Close,
                                           currentMode, currentLevelIndex);
            GoToNextLevel();
        });
        return;
    }
    if (wasNotificationsRegistrationRequested) {
        wasNotificationsRegistrationRequested = false;
        GoToNextLevel();
        return;
    }
    GoToNextLevel();
    // The next level is already starting, so the ad has no completion action and nothing waits for
    // it.
    ShowInterstitial(nullptr, "next_level");
}

void LevelScene::LoseLevel() {
    // Sent before the reload, because LoadLevel clears the shot and gem counts it reports.
    SendLevelFinishEvent(false, 0);
    Orvo::Time::SetTimeScale(0.0f);
    UiLevelFailed* popup = UiLevelFailed::Protoform.Instance();
    if (!popup) {
        Modules::General::CustomDebug::LogError("The failure screen 'UiLevelFailed' is missing");
        return;
    }
    SetActivePopup(popup);
    popup->Show([this](std::any) {
        activeLeaveablePopup = nullptr;
        // The retry waits for the ad to end, or runs at once when none is available; it counts as
        // another try.
        ShowInterstitial(
            [this] {
                ReloadLevel(true);
                SetGameplayTimeScale();
            },
            "replay");
    });
}

void LevelScene::Level_RunOutOfProjectiles(Level::Level::AddedProjectilesCallback callback) {
    Orvo::Time::SetTimeScale(0.0f);
    // The offer can be accepted once per attempt: after that, running out again is answered with
    // 0.
    if (wasSuperZubboUsed) {
        callback(0);
        return;
    }
    SuperZubboPopup* popup = SuperZubboPopup::Protoform.Instance();
    if (!popup) {
        SetGameplayTimeScale();
        callback(0);
        return;
    }
    SetActivePopup(popup);
    popup->Show([this, callback](SuperZubboPopup::HideResult result) {
        activeLeaveablePopup = nullptr;
        GameAnalytics::SendSuperZubboEvent(
            currentMode, currentLevelIndex, triesCount,
            result == SuperZubboPopup::HideResult::GetForGems ? SuperZubboConfig::Price() : 0,
            result != SuperZubboPopup::HideResult::Closed);
        SetGameplayTimeScale();
        if (result == SuperZubboPopup::HideResult::Closed) {
            callback(0);
            return;
        }
        // Set before the answer, so that whatever the added shots lead to already sees it: full
        // stars, no second offer and no rating request. LoadLevel clears it and shows the
        // trajectory again.
        wasSuperZubboUsed = true;
        LevelHud::SetTrajectoryVisible(false);
        callback(SuperZubboConfig::AddedSuperZubbos());
    });
}

void LevelScene::UiLevel_Pause() {
    // The title counts from one, so index 4 is shown as "5".
    ShowPause([this](UiPause::HideResult r) { OnHidePause(r); }, true, std::to_string(currentLevelIndex + 1));
}

void LevelScene::OnHidePause(UiPause::HideResult result) {
    ResumeAfterPause();
    // A replay returns without setting the time scale, which LoadLevel does once the new attempt
    // is built.
    if (result == UiPause::HideResult::Replay) {
        GameAnalytics::SendReplayClick(currentMode, currentLevelIndex);
        ShowInterstitial([this] { ReloadLevel(true); }, "replay");
        return;
    }
    SetGameplayTimeScale();
}

// Runs the completion action whether or not an ad is shown: at once when the limiter refuses,
// otherwise when the ad reports its result. Callers can therefore put the next step of their flow
// in it.
void LevelScene::ShowInterstitial(std::function<void()> onCompletedAction, const char* placement) {
    if (!AdLimiter::IsInterstitialAvailable(currentMode)) {
        if (onCompletedAction)
            onCompletedAction();
        return;
    }
    Core::InputTouch::SetEnable(false);
    // Copied into a string that the callbacks own, as they run later than this call.
    std::string where = placement;
    Orvo::Ref<LevelScene> self(this);
    CustomAdvertisingManager::ShowInterstitial(
        [self, where, onCompletedAction](CustomAdvertisingManager::InterstitialResult result) {
            // Input is switched on and the event sent even if the scene has gone meanwhile; only
            // the action, which may use the scene, depends on the Ref.
            Core::InputTouch::SetEnable(true);
            GameAnalytics::SendInterstitialEvents(result, where);
            if (self && onCompletedAction)
                onCompletedAction();
        },
        [where] { GameAnalytics::SendInterstitialClick(where); });
}

void LevelScene::ReloadLevel(bool shouldIncreaseTriesCount) {
    if (Core::AudioManager* audio = Core::AudioManager::Instance(); audio && reloadLevelSound)
        audio->PlaySound(reloadLevelSound);
    // A retry after a first defeat takes the count from 1 to 2, the number sent with the super
    // figure offer.
    if (shouldIncreaseTriesCount)
        ++triesCount;
    TryLoadLevel(currentLevelIndex);
}

// An index outside the enabled range is ignored and the current level stays, as when stepping back
// from 0 gives -1 or going past the last level.
void LevelScene::TryLoadLevel(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= LevelsRepository::LevelsContainer::GetEnabledLevelsCount(currentMode))
        return;
    StartRoutine(LoadLevel(levelIndex));
}

void LevelScene::LoadNextLevel() {
    triesCount = 1;
    TryLoadLevel(currentLevelIndex + 1);
}

void LevelScene::LoadPrevsLevel() {
    triesCount = 1;
    TryLoadLevel(currentLevelIndex - 1);
}

void LevelScene::Level_OnAutoaimTutorialRequest(Level::Objects::CannonBase* cannon,
                                                Level::LevelObject* target, Level::Objects::Marker* marker) {
    // The overlay appears only if the manager accepts the request. The flag records whether it was
    // really shown, as a missing template gives false.
    if (TutorialManager::TryStartAutoaimTutorial(cannon, target, [this] { HideTutorial(); }))
        shownTutorial = LevelHud::ShowAutoaimTutorial(cannon, marker);
}

// May be called repeatedly: the manager is told to stop each time, but the overlay is hidden only
// when this scene has shown it.
void LevelScene::HideTutorial() {
    TutorialManager::StopTutorial();
    if (shownTutorial) {
        LevelHud::HideAutoaimTutorial();
        shownTutorial = false;
    }
}

void LevelScene::LoadMainMenu(ScreenRoute route) {
    // The result screen is kept for the return: it is dropped as the active popup, paused after
    // the fade, and resumed by Init from the record made here.
    if (route == ScreenRoute::ToLuckySpin) {
        shouldPauseUiLevelComplete = true;
        activeLeaveablePopup = nullptr;
        LoadMainMenu(std::make_shared<LevelLuckySpinTransfer>(currentMode, currentLevelIndex));
        return;
    }
    LoadMainMenu(std::make_shared<LoadMainSceneScreen>(route));
}

void LevelScene::LoadNewMode() {
    LoadMainMenu(std::make_shared<ShowUnlockedMode>(lastOpenedMode));
}

// Common exit to the menu. The clock may still be stopped by a popup, so it is restored before the
// switch.
void LevelScene::LoadMainMenu(std::shared_ptr<Core::ITransfer> transferData) {
    HideTutorial();
    SetGameplayTimeScale();
    SwitchToMainScene(std::move(transferData));
}

void LevelScene::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = RegisterSceneFields<LevelScene>(registry, "LevelScene");
    b.ORVO_FIELD(LevelScene, secondsToFinishLevel);
    Core::ClipField(b, "reloadLevelSound", &LevelScene::reloadLevelSound);
}

} // namespace Tumblix
