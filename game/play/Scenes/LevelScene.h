#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/play/Levels/Level.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Input/Timer.h"
#include "game/runtime/Scenes/Scene.h"
#include "game/shell/Popups/EventLoadMenu.h"
#include "game/shell/Popups/LevelResultPopups.h"
#include "game/shell/Popups/SmallPopups.h"
#include "game/shell/ScreenRoute.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// The scene in which the levels of the ordinary modes are played one after another: it starts each level,
// counts shots, gems and time, scores the stars, stores progress, shows the result screens, offers the
// super-figure booster, decides on interstitials and the rating prompt, and leaves for the menu.
class LevelScene : public Core::Scene {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr int CompletedLevelsToRegisterNotifications = 13;
    static constexpr int MaxStarsCount = 3;

    // Authored.
    Core::LinkScene mainScene{"Scenes/Menu"};
    std::string transitionLink;
    Core::AudioManager::Clip music;
    Core::AudioManager::Clip reloadLevelSound;
    float secondsToFinishLevel = 1.0f;
    Orvo::Ref<Level::Level> level;

    // The notification-permission request; replaceable so its answer can be scripted.
    static inline std::function<bool()> requestNotificationsRegistration;

    Orvo::Routine Init(std::shared_ptr<Core::ITransfer> data) override;
    void EndFadeOut() override;

    Orvo::Routine LoadLevel(int levelIndex);
    void ReloadLevel(bool shouldIncreaseTriesCount);
    void LoadNextLevel();
    void LoadPrevsLevel();
    void LoadMainMenu(ScreenRoute route);
    void LoadMainMenu(std::shared_ptr<Core::ITransfer> transferData);
    void LoadNewMode();

    GameMode CurrentMode() const { return currentMode; }
    int CurrentLevelIndex() const { return currentLevelIndex; }
    int SpentProjectilesCount() const { return spentProjectilesCount; }
    int EarnedGemsCount() const { return earnedGemsCount; }
    int EarnedStarsCount() const { return earnedStarsCount; }
    int TriesCount() const { return triesCount; }
    bool WasSuperZubboUsed() const { return wasSuperZubboUsed; }
    bool IsLastLevel() const { return isLastLevel; }
    float PlayTime() const { return timer ? timer->Time : 0.0f; }
    // Why the asked level could not be started; empty when it was.
    const std::string& LoadError() const { return loadError; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnHideLevelComplete(UiLevelComplete::HideResult result);
    void GoToNextLevel();
    void OnHidePause(UiPause::HideResult result);
    void Level_Finish(Level::Level::FinishType finishType);
    void Level_RunOutOfProjectiles(Level::Level::AddedProjectilesCallback callback);
    void Level_OnAutoaimTutorialRequest(Level::Objects::CannonBase* cannon, Level::LevelObject* target,
                                        Level::Objects::Marker* marker);
    void Cannon_EventShot(Level::Objects::ICannonProjectile* projectile);
    void Gem_OnFlightEnd();
    void UiLevel_Pause();
    void WinLevel();
    void LoseLevel();
    void SendLevelFinishEvent(bool win, int receivedStars);
    Orvo::Routine ShowUiLevelComplete();
    void ShowLevelCompletedPopup();
    void ShowInterstitial(std::function<void()> onCompletedAction, const char* placement);
    void HideTutorial();
    void StartStatictics();
    void SetActivePopup(Orvo::Behaviour* popup) { activeLeaveablePopup = popup; }
    void SetGameplayTimeScale() const;
    // Starts the level at that index of the mode when it exists; at the ends of the list nothing happens.
    void TryLoadLevel(int levelIndex);

    std::unique_ptr<Core::Timer> timer;
    int spentProjectilesCount = 0;
    int earnedGemsCount = 0;
    GameMode currentMode = GameMode::None;
    int currentLevelIndex = 0;
    std::vector<GameMode> openModes;
    GameMode lastOpenedMode = GameMode::None;
    int earnedStarsCount = 0;
    bool isLastLevel = false;
    int triesCount = 1;
    Orvo::Ref<Orvo::Behaviour> activeLeaveablePopup;
    bool shownTutorial = false;
    bool shouldPauseUiLevelComplete = false;
    bool wasSuperZubboUsed = false;
    bool wasNotificationsRegistrationRequested = false;
    bool subscribed = false;
    std::string loadError;

    Level::Level::EventFinish::Action onFinish{[this](Level::Level::FinishType t) { Level_Finish(t); }};
    Level::Level::EventRunOutOfProjectiles::Action onRunOut{
        [this](Level::Level::AddedProjectilesCallback c) { Level_RunOutOfProjectiles(std::move(c)); }};
    Level::Level::EventAutoaimTutorialRequest::Action onTutorialRequest{
        [this](Level::Objects::CannonBase* c, Level::LevelObject* t, Level::Objects::Marker* m) {
            Level_OnAutoaimTutorialRequest(c, t, m);
        }};
    Level::Level::EventProjectileReturned::Action onReturned{[this] {
        // Only an ordinary figure was counted as spent, so only one gives its shot back.
        if (Level::Level* l = level.Get(); l && l->TakeReturnedOrdinaryFigure())
            --spentProjectilesCount;
    }};
    Level::Objects::CannonBase::EventShotEnd::Action onShot{
        [this](Level::Objects::ICannonProjectile* p, Level::Objects::CannonBase::Trajectory) {
            Cannon_EventShot(p);
        }};
    Orvo::Delegate<void()> onGemFlightEnd{[this] { Gem_OnFlightEnd(); }};
    Orvo::Delegate<void()> onPause{[this] { UiLevel_Pause(); }};
    Orvo::Delegate<void(float)> onFinishDelay{[this](float s) { secondsToFinishLevel = s; }};
    Orvo::Delegate<void()> onPrevLevel{[this] { LoadPrevsLevel(); }};
    Orvo::Delegate<void()> onNextLevel{[this] { LoadNextLevel(); }};
    Orvo::Delegate<void(ScreenRoute)> onLoadMenu{[this](ScreenRoute r) { LoadMainMenu(r); }};
    Orvo::Delegate<void()> onPlayNewMode{[this] { LoadNewMode(); }};
};

} // namespace Tumblix
