#pragma once

#include "engine/fx/ParticleSystem.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/level/Levels/GameMode.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Events/GlobalEvent.h"
#include "game/shell/Config/ResourceAsset.h"
#include "game/shell/Popups/EventLoadMenu.h"
#include "game/shell/Popups/LevelPopup.h"
#include "game/shell/Records/SkinType.h"

#include <any>
#include <string>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// After a win that opened a mode: the mode's icon and the way to play it.
class UiNewMode : public LevelPopup<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    struct ModeInfo {
        GameMode mode = GameMode::None;
        Orvo::Vector2 iconPosition;
    };
    struct EventPlayNewMode : Core::GlobalEvent<EventPlayNewMode> {};

    Orvo::Ref<Orvo::UiButton> playNewModeButton;
    Orvo::Ref<Orvo::UiImage> modeImage;
    std::vector<ModeInfo> modesInfos;
    float modeSpriteSizeMultiplier = 1.0f;
    static inline ResourceScenePiece<UiNewMode> Protoform{"UiNewMode"};

    void Show(GameMode mode, Callback onHided);

protected:
    void OnCreated() override;
    bool ShowedAfterBackdrop() const override { return true; }

private:
    using LevelPopup::Show;
    void PlayClick() {
        if (TryLeave())
            EventPlayNewMode::Register();
    }
};

// Gems granted by the lucky spin or the menu: claiming starts every enabled gem counter's fly animation.
class UiGemsReward : public LevelPopup<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* GemsCountFormat = "x{0}";
    struct EventGemsAdded : Core::GlobalEvent<EventGemsAdded, Orvo::Vector2> {};

    Orvo::Ref<Orvo::UiButton> claimButton;
    Orvo::Ref<Orvo::UiLabel> rewardText, titleLabel;
    Orvo::Ref<Orvo::ParticleSystem> appearVfx;
    Core::AudioManager::Clip appearClip;
    static inline ResourceScenePiece<UiGemsReward> Protoform{"UiGemsReward"};

    void Show(int gems, const std::string& title, bool shouldPlayAppearClip, Callback onHided);

protected:
    void OnCreated() override;

private:
    using LevelPopup::Show;
    void ClaimClick();
};

// The free skin once it is due: closing still unlocks it, taking it wears it and opens the customisation.
class FreeSkinPopup : public LevelPopup<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::UiButton> closeButton, getButton;
    Orvo::Ref<Orvo::UiImage> skinIcon;
    Orvo::Ref<Orvo::ParticleSystem> appearVfx;
    static inline ResourceScenePiece<FreeSkinPopup> Protoform{"FreeSkinPopup"};

    void Show(Callback onHided) override;

protected:
    void OnCreated() override;

private:
    void CloseClick();
    void GetClick();
};

// A skin granted, shown by the developer tools' showcase.
class SkinRewardPopup : public LevelPopup<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::UiImage> icon;
    Orvo::Ref<Orvo::UiButton> claimButton;
    static inline ResourceScenePiece<SkinRewardPopup> Protoform{"SkinRewardPopup"};

    void Show(SkinType skinType, Callback onHided);

protected:
    void OnCreated() override;

private:
    using LevelPopup::Show;
    void ClaimClick() { Hide(std::any{}); }
};

enum class RateUsPopupResult : std::int32_t { Close = 0, Rate = 1 };

// Asks for a rating after a three-star win.
class RateUsPopup : public LevelPopup<RateUsPopupResult> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    using Result = RateUsPopupResult;
    Orvo::Ref<Orvo::UiButton> rateButton, closeButton;
    static inline ResourceScenePiece<RateUsPopup> Protoform{"RateUsPopup"};

protected:
    void OnCreated() override;
    bool PanelAtInterfaceSpeed() const override { return false; }

private:
    void RateClick();
    void CloseClick() { Hide(Result::Close); }
};

} // namespace Tumblix
