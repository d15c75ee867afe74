#pragma once

#include "engine/anim/Ease.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/level/Levels/GameMode.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/shell/Config/ResourceAsset.h"
#include "game/shell/Rules/LuckySpin.h"
#include "game/shell/Screens/GemsLabel.h"
#include "game/shell/Screens/OnceUnit.h"
#include "game/shell/Transfers.h"

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// One slot of the wheel: a gem pile sized by its rank among the wheel's gem rewards, or a bonus level.
class Slot : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    struct GemsDisplayInfo {
        std::string sprite;
        Orvo::Color back = Orvo::Color::white();
    };
    static constexpr const char* GemsCountFormat = "x{0}";

    Orvo::Ref<Orvo::UiImage> icon;
    Orvo::Ref<Orvo::UiImage> back;
    Orvo::Ref<Orvo::SceneObject> gemsLayout;
    Orvo::Ref<Orvo::UiLabel> gemsCountText;
    GemsDisplayInfo bigPileInfo, mediumPileInfo, smallPileInfo;
    std::string levelIcon;
    Orvo::Color levelBack = Orvo::Color::white();

    bool IsJackPot() const { return isJackPot; }
    void Init(const LuckySpinReward& reward, const std::vector<LuckySpinReward>& rewards);

private:
    void ShowPile(const GemsDisplayInfo& pile, int count);
    bool isJackPot = false;
};

// The wheel; its transform is what turns.
class Wheel : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    std::vector<Orvo::Ref<Tumblix::Slot>> slots;
    float spinDuration = 4.0f;
    Orvo::Ease spinCurve = Orvo::Ease::OutCubic;
    int turnsCount = 5;
    Core::AudioManager::Clip spinStopSound;
    Core::AudioManager::Clip jackPotSound;

    // Slots past the rewards are hidden; rewards past the slots are left out.
    void Init(const std::vector<LuckySpinReward>& rewards);
    // Comes to rest at a random point of slot `index`'s sector.
    Orvo::Routine Spin(int index);
    int RewardsCount() const { return rewardsCount; }
    // The final angle for `index` at the fraction `within` (0..1) of its sector.
    float TargetAngle(int index, float within) const;

private:
    int rewardsCount = 0;
};

// The prize wheel: a rewarded video spins it, and it stops in the slot the model drew.
class LuckySpinScreen : public OnceUnit<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* Placement = "lucky_spin";
    static inline ResourceScenePiece<LuckySpinScreen> Protoform{"LuckySpinScreen"};

    Orvo::Ref<Wheel> wheel;
    float delayAfterStop = 0.5f;
    Orvo::Ref<Orvo::UiButton> spinButton;
    Orvo::Ref<Orvo::UiButton> backButton;
    Orvo::Ref<GemsLabel> gemsLabel;
    Core::AudioManager::Clip music;

    void Show(std::optional<LevelLuckySpinTransfer> loadInfo,
              std::function<void(GameMode, std::optional<LevelLuckySpinTransfer>)> onBonusLevelGet,
              std::function<void()> hideRequest, Callback onHided);
    bool IsSpinning() const { return spinning; }

protected:
    void OnCreated() override;
    void OnBackButtonClick() override {
        if (hideRequest)
            hideRequest();
    }

private:
    void RequestSpin();
    Orvo::Routine SpinRoutine();
    void SetSpinInteractable(bool interactable);
    void SetControlsShown(bool shown);

    std::optional<LevelLuckySpinTransfer> loadInfo;
    std::function<void(GameMode, std::optional<LevelLuckySpinTransfer>)> onBonusLevelGet;
    std::function<void()> hideRequest;
    bool spinning = false;
};

} // namespace Tumblix
