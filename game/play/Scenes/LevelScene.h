#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/play/Levels/Level.h"
#include "game/play/Scenes/PlayScene.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Input/Timer.h"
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
class LevelScene : public PlayScene {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr int CompletedLevelsToRegisterNotifications = 13;
    static constexpr int MaxStarsCount = 3;

    // Authored, beside the links every playing scene has.
    Core::AudioManager::Clip reloadLevelSound;
    float secondsToFinishLevel = 1.0f;

    // The notification-permission request; replaceable so its answer can be scripted.
    static inline std::function<bool()> requestNotificationsRegistration;

    Orvo::Routine Init(std::shared_ptr<Core::ITransfer> data) override;
    void EndFadeOut() override;

    Orvo::Routine LoadLevel(int levelIndex);
    void ReloadLevel(bool shouldIncreaseTriesCount);
    void LoadNextLevel();
    void LoadPrevsLevel();
    void LoadMainMenu(ScreenRoute route) override;
    void LoadMainMenu(std::shared_ptr<Core::ITransfer> transferData);
    void LoadNewMode();

    GameMode CurrentMode() const { return currentMode; }
    int CurrentLevelIndex() const { return currentLevelIndex; }
    int EarnedGemsCount() const { return earnedGemsCount; }
    int EarnedStarsCount() const { return earnedStarsCount; }
    int TriesCount() const { return triesCount; }
    bool WasSuperZubboUsed() const { return wasSuperZubboUsed; }
    bool IsLastLevel() const { return isLastLevel; }
    float PlayTime() const { return timer ? timer->Time : 0.0f; }
    // Why the asked level could not be started; empty when it was.
    const std::string& LoadError() const { return loadError; }

private:
    GameMode PlayedMode() const override { return currentMode; }
    void SubscribeOwn(bool value) override;
    void OnHideLevelComplete(UiLevelComplete::HideResult result);
    void GoToNextLevel();
    void OnHidePause(UiPause::HideResult result);
    void Level_Finish(Level::Level::FinishType finishType) override;
    void Level_RunOutOfProjectiles(Level::Level::AddedProjectilesCallback callback) override;
    void Level_OnAutoaimTutorialRequest(Level::Objects::CannonBase* cannon, Level::LevelObject* target,
                                        Level::Objects::Marker* marker);
    // A super figure is not counted as spent.
    void Cannon_EventShot(Level::Objects::ICannonProjectile* projectile) override;
    void Gem_OnFlightEnd();
    void UiLevel_Pause() override;
    void WinLevel();
    void LoseLevel();
    void SendLevelFinishEvent(bool win, int receivedStars);
    Orvo::Routine ShowUiLevelComplete();
    void ShowLevelCompletedPopup();
    void ShowInterstitial(std::function<void()> onCompletedAction, const char* placement);
    void HideTutorial();
    void StartStatictics();
    void SetActivePopup(Orvo::Behaviour* popup) { activeLeaveablePopup = popup; }
    // Starts the level at that index of the mode when it exists; at the ends of the list nothing happens.
    void TryLoadLevel(int levelIndex);

    int earnedGemsCount = 0;
    GameMode currentMode = GameMode::None;
    int currentLevelIndex = 0;
    std::vector<GameMode> openModes;
    GameMode lastOpenedMode = GameMode::None;
    int earnedStarsCount = 0;
    bool isLastLevel = false;
    int triesCount = 1;
    bool shownTutorial = false;
    bool shouldPauseUiLevelComplete = false;
    bool wasSuperZubboUsed = false;
    bool wasNotificationsRegistrationRequested = false;
    std::string loadError;

    Level::Level::EventAutoaimTutorialRequest::Action onTutorialRequest{
        [this](Level::Objects::CannonBase* c, Level::LevelObject* t, Level::Objects::Marker* m) {
            Level_OnAutoaimTutorialRequest(c, t, m);
        }};
    Level::Level::EventProjectileReturned::Action onReturned{[this] {
        // Only an ordinary figure was counted as spent, so only one gives its shot back.
        if (Level::Level* l = level.Get(); l && l->TakeReturnedOrdinaryFigure())
            --spentProjectilesCount;
    }};
    Orvo::Delegate<void()> onGemFlightEnd{[this] { Gem_OnFlightEnd(); }};
    Orvo::Delegate<void(float)> onFinishDelay{[this](float s) { secondsToFinishLevel = s; }};
    Orvo::Delegate<void()> onPrevLevel{[this] { LoadPrevsLevel(); }};
    Orvo::Delegate<void()> onNextLevel{[this] { LoadNextLevel(); }};
    Orvo::Delegate<void()> onPlayNewMode{[this] { LoadNewMode(); }};
};

} // namespace Tumblix
