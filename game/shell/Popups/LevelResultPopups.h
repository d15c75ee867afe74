#pragma once

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "game/shell/Config/ResourceAsset.h"
#include "game/shell/Popups/EventLoadMenu.h"
#include "game/shell/Popups/LevelPopup.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

enum class UiLevelCompleteHideResult : std::int32_t { NextLevel = 0, Reload = 1 };

// After a won level: the stars light one by one, the rating words, time and shots, and the choices.
class UiLevelComplete : public LevelPopup<UiLevelCompleteHideResult> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    using HideResult = UiLevelCompleteHideResult;
    static constexpr const char* LevelFormat = "Level {0}";
    static constexpr const char* Perfect = "PERFECT!";
    static constexpr const char* GoodJob = "GOOD JOB!";
    static constexpr const char* NotBad = "NOT BAD";

    Orvo::Ref<Orvo::UiRect> horizonatalButtonsAnchor;
    float scaleWithSpinButton = 1.0f;
    Orvo::Ref<Orvo::UiButton> nextButton, replayButton, luckySpinButton, closeButton, menuButton;
    Orvo::Ref<Orvo::UiLabel> availableSpinsLabel;
    Orvo::Ref<Orvo::UiLabel> levelText, scoreText;
    std::vector<Orvo::Ref<Orvo::SceneObject>> buffersForSpinButton, buffersWithoutSpinButton;
    std::vector<Orvo::Ref<Orvo::UiImage>> stars;
    Orvo::Ref<Orvo::ParticleSystem> starVfx;
    std::shared_ptr<Orvo::Sprite> enabledStar, disabledStar;
    std::string enabledStarPath, disabledStarPath; // as authored
    Core::AudioManager::Clip starSound;
    float starSoundVolume = 1.0f;
    float starsCooldown = 0.3f;
    Orvo::Ref<Orvo::UiLabel> textTime, textSpendedProjectiles;

    static inline ResourceScenePiece<UiLevelComplete> Protoform{"UiLevelComplete"};

    void Show(Callback onHided, std::function<void()> onShowed, float time, int spendedProjectiles,
              int earnedStars, int levelIndex, bool isLastLevel);
    void Showed() override;
    void Hide(HideResult result) override;
    void Close() override;
    // Parks the open popup while the menu scene shows the lucky spin; Resume brings it back.
    void Pause();
    void Resume(Callback onHided);

    int EarnedStars() const { return earnedStars; }
    bool IsStarsAnimationRunning() const { return static_cast<bool>(starsAnimation); }
    int LitStars() const { return litStars; }

protected:
    void OnCreated() override;

private:
    using LevelPopup::Show;
    void RefreshButtons();
    void LightNextStar();
    void StopStars();
    void NextClick() { Hide(HideResult::NextLevel); }
    void ReplayClick() { Hide(HideResult::Reload); }
    void MenuClick() {
        if (TryLeave())
            EventLoadMenu::Register(ScreenRoute::ToMainMenu);
    }
    void SpinClick() {
        if (TryLeave())
            EventLoadMenu::Register(ScreenRoute::ToLuckySpin);
    }

    int earnedStars = 0;
    int litStars = 0;
    bool isLastLevel = false;
    std::function<void()> onShowed;
    std::shared_ptr<Core::Scheduler::Task> starsAnimation;
};

// After a lost level: replay (the result) or the menu.
class UiLevelFailed : public LevelPopup<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::UiButton> replayButton, mainMenuButton;
    static inline ResourceScenePiece<UiLevelFailed> Protoform{"UiLevelFailed"};

protected:
    void OnCreated() override;

private:
    void ReplayClick() { Hide(std::any{}); }
    void MenuClick() {
        if (TryLeave())
            EventLoadMenu::Register(ScreenRoute::ToMainMenu);
    }
};

enum class UiPauseHideResult : std::int32_t { Close = 0, Replay = 1 };

// While a level is paused: resume, replay, menu. Holds the pause banner lock for exactly the time it is open.
class UiPause : public LevelPopup<UiPauseHideResult> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    using HideResult = UiPauseHideResult;
    static constexpr const char* LevelFormat = "LEVEL {0}";

    Orvo::Ref<Orvo::UiButton> replayButton, closeButtom, mainMenuButton;
    Orvo::Ref<Orvo::UiLabel> levelText;
    static inline ResourceScenePiece<UiPause> Protoform{"UiPause"};

    void Show(Callback onHided, bool showReplayButton, const std::string& levelName);

protected:
    void OnCreated() override;
    void OnAway() override;

private:
    using LevelPopup::Show;
    void ReplayClick() { Hide(HideResult::Replay); }
    void CloseClick() { Hide(HideResult::Close); }
    void MenuClick();
};

} // namespace Tumblix
