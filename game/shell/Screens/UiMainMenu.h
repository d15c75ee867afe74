#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "game/level/Levels/GameMode.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Ui/UiItem.h"
#include "game/shell/Config/ResourceAsset.h"
#include "game/shell/Screens/GemsLabel.h"
#include "game/shell/Screens/MenuScreens.h"
#include "game/shell/Screens/OnceUnit.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// One mode's tab: title, icon, stars and the play button; locked until the player has the mode's stars.
class ModeTab : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* FormatLockMode = "{0}/{1}";

    Orvo::Ref<Orvo::UiLabel> title;
    Orvo::Ref<Orvo::UiImage> icon;
    Orvo::Ref<Orvo::UiLabel> starsLabel;
    Orvo::Ref<Orvo::UiButton> button;
    Orvo::Ref<Core::UiToggleItem> toggleItem;
    Orvo::Ref<Orvo::Animator> buttonPlayAnimator;
    Orvo::Ref<Orvo::UiRect> scalingRoot;
    float startEffectDelay = 0.0f;
    float unlockTouchDelay = 0.0f;
    Orvo::Ease scaleCurve = Orvo::Ease::OutBack;
    float scaleDuration = 0.3f;
    Core::AudioManager::Clip unlockSound;

    GameMode Mode() const { return mode; }
    Orvo::Animator* ButtonPlayAnimator() const { return buttonPlayAnimator.Get(); }
    bool IsLocked() const;

    void Init(GameMode gameMode, std::function<void(GameMode)> onClick);
    void Refresh();
    void PlayUnlockEffect();
    void SetScale(Orvo::Vector3 scale);

private:
    Orvo::Routine UnlockEffect();
    GameMode mode = GameMode::None;
    std::function<void(GameMode)> onClick;
};

// The lucky-spin entry of the main menu (beside the model the game calls LuckySpin): "SPIN" while a spin is
// ready, else the time until the next one.
class LuckySpinMenuButton : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* SpinButtonText = "SPIN";

    Orvo::Ref<Orvo::UiButton> button;
    Orvo::Ref<Core::UiToggleItem> toggleItem;
    Orvo::Ref<Orvo::UiLabel> timerText;
    Orvo::Ref<Orvo::UiLabel> availableSpinsLabel;

    Orvo::UiButton* Button() const { return button.Get(); }
    void Init();

protected:
    void Update() override;
    void OnDisable() override { counting = false; }

private:
    bool counting = false;
    float sinceTick = 0.0f;
};

// The main menu's result: where to go, and the mode with ToMode.
struct MainMenuResult {
    ScreenRoute route = ScreenRoute::ToMainMenu;
    GameMode mode = GameMode::None;
};

// The hub of the menu scene: one tab per mode and the ways to settings, the calendar, skins and the lucky
// spin. It opens none of them: it hides with a route for the menu scene.
class UiMainMenu : public OnceUnit<MainMenuResult> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    using Result = MainMenuResult;
    struct InterfaceScale {
        Orvo::Vector3 layoutElementsScale{1, 1, 1};
        float spacing = 0.0f;
    };

    static constexpr const char* PlayButtonBounceKey = "needBounce";
    static constexpr float MinInterfaceScaleAspect = 16.0f / 9.0f;
    static constexpr float MaxInterfaceScaleAspect = 13.0f / 6.0f;

    static inline ResourceScenePiece<UiMainMenu> Protoform{"UiMainMenu"};

    Orvo::Ref<GemsLabel> gemsLabel;
    Orvo::Ref<Orvo::UiButton> settingsButton;
    Orvo::Ref<Orvo::UiButton> dailyRewardButton;
    Orvo::Ref<Orvo::SceneObject> dailyRewardAvailableNotification;
    Orvo::Ref<Orvo::UiButton> customizeButton;
    Orvo::Ref<LuckySpinMenuButton> luckySpinButton;
    Orvo::Ref<Orvo::SceneObject> newSkinMark;
    Orvo::Ref<Orvo::UiLabel> newSkinsCountLabel;
    Orvo::Ref<ModeTab> modeTabsProtoform;
    Orvo::Ref<Orvo::UiLinearLayout> layout;
    Orvo::Ref<Orvo::UiRect> leftPanel;
    InterfaceScale minInterfaceScale;
    InterfaceScale maxInterfaceScale;
    std::vector<Orvo::Ref<Orvo::SceneObject>> gradients;
    float firstAppearDelay = 0.0f;
    float appearDelay = 0.0f;

    const std::vector<Orvo::Ref<ModeTab>>& ModeTabs() const { return modeTabs; }

    void Show(Callback onHided) override;
    void Show(GameMode unlockedMode, Callback onHided);

protected:
    void OnCreated() override;

private:
    void HideWith(ScreenRoute route, GameMode mode = GameMode::None) { Hide(Result{route, mode}); }
    std::vector<Orvo::Ref<ModeTab>> modeTabs;
    Orvo::Ref<Orvo::UiRect> layoutTransform;
};

} // namespace Tumblix
