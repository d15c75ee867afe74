#pragma once

#include "engine/anim/Animator.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGridLayout.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollView.h"
#include "game/shell/Config/ResourceAsset.h"
#include "game/shell/Records/SkinType.h"
#include "game/shell/Screens/GemsLabel.h"
#include "game/shell/Screens/OnceUnit.h"
#include "game/shell/Skins/CharacterView.h"
#include "game/shell/Ui/ShowingAnimator.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Skin {

// The hero standing in front of the skins screen, wearing the skin last chosen.
class CustomizationZubboPreview : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* OnChooseTrigger = "OnChoose";
    static constexpr const char* OnBuyTrigger = "OnBuy";

    Orvo::Ref<Orvo::Animator> animator;
    Orvo::Ref<CharacterView> view;
    float zubboOffsetFromCamera = 10.0f;
    float applySkinDelay = 0.0f;
    bool ShouldShowFirework = true;
    bool ShouldShowMist = true;

    void Show(SkinType skin, Orvo::Vector3 cameraPosition, Orvo::Vector3 uiPosition);
    void Hide();
    void PlayAnimationSelect(SkinType skin);
    void PlayAnimationBuy();
    SkinType Shown() const { return shown; }

protected:
    // The figure may be a placed template: its view is found beneath.
    void Awake() override {
        if (!view)
            view = Orvo::Ref<CharacterView>(sceneObject().GetComponentInChildren<CharacterView>(true));
    }

private:
    SkinType shown = SkinType::Classic;
};

// One skin of the grid: worn, owned, for sale, waiting for stars or won only from the calendar.
class SkinPanel : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* FormatNeedStars = "{0}/{1}";
    using Action = std::function<void(SkinPanel&)>;

    Orvo::Ref<Ui::ShowingAnimator> animator;
    Orvo::Ref<Orvo::UiImage> icon;
    // The skin's name under its icon.
    Orvo::Ref<Orvo::UiLabel> nameText;
    Orvo::Color grascaleColor{0.45f, 0.45f, 0.5f, 1.0f};
    Orvo::Ref<Orvo::UiButton> showPreviewButton;
    Orvo::Ref<Orvo::SceneObject> dailyBonusPanel;
    Orvo::Ref<Orvo::SceneObject> newMark;
    Orvo::Ref<Orvo::UiButton> selectButton;
    Orvo::Ref<Orvo::SceneObject> selectedMark;
    Orvo::Ref<Orvo::SceneObject> needStarsPanel;
    Orvo::Ref<Orvo::UiLabel> needStarsText;
    Orvo::Ref<Orvo::UiButton> buyButton;
    Orvo::Ref<Orvo::UiLabel> priceText;
    Orvo::Ref<Orvo::UiImage> back;
    Orvo::Color onPreviewBack{1.0f, 0.85f, 0.3f, 1.0f};
    Orvo::Color availableBack{1.0f, 1.0f, 1.0f, 1.0f};
    Orvo::Color lockBack{0.55f, 0.58f, 0.7f, 1.0f};
    Orvo::Ref<Orvo::SceneObject> Locker;

    SkinType Type() const { return type; }
    bool OnPreview() const { return onPreview; }

    void Init(Action onClickShowPreview, Action onClickBuy, Action onClickSelect);
    void SetType(SkinType value);
    void Refresh();
    void Show();
    void Preview(bool value);
    void Disable(float duration);
    void SetAnimatorTargetScale(Orvo::Vector3 scale);

private:
    SkinType type = SkinType::Classic;
    bool onPreview = false;
};

// The customisation screen: a grid of skin panels and the hero preview. Touching a panel buys it (when
// needed and affordable), wears it and shows it on the hero.
class SkinsScreen : public OnceUnit<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr int MinColumsCount = 3;
    static inline ResourceScenePiece<SkinsScreen> Protoform{"SkinsScreen"};

    Orvo::Ref<CustomizationZubboPreview> previewProtoform;
    Orvo::Ref<Orvo::UiButton> backButton;
    Orvo::Ref<GemsLabel> gemsLabel;
    Orvo::Ref<SkinPanel> skinPanelProtoform;
    Orvo::Ref<Orvo::UiScrollView> skinScroll;
    Orvo::Ref<Orvo::UiGridLayout> gridLayout;
    Orvo::Ref<Orvo::UiRect> previewTransform;
    float durationDisableSkinPanelAfterClick = 0.3f;
    float firstAppearDelay = 0.0f;
    float appearDelay = 0.0f;

    void Show(Callback onHided) override;
    void Hide(std::any result) override;
    void ShowPreview();
    void HidePreview();

    // Reachable skins first in catalogue order, then the star-locked ones by stars with the calendar skins
    // spread evenly between them.
    static std::vector<SkinType> SortedSkins();
    const std::vector<Orvo::Ref<SkinPanel>>& Panels() const { return panels; }
    CustomizationZubboPreview* Preview() const { return preview.Get(); }
    Orvo::Vector3 TargetScale() const { return targetScale; }
    // The grid's column count for the scroll view's width; shrinks the cells when fewer than three fit.
    void FitColumns();

protected:
    void OnCreated() override;
    void OnBackButtonClick() override { Hide({}); }

private:
    Orvo::Routine PanelRoutine();
    void OnShowPreviewClick(SkinPanel& panel);
    void Buy(SkinPanel& panel);
    void Select(SkinPanel& panel);
    void PreviewPanel(SkinPanel& panel);

    Orvo::Ref<SkinPanel> previewSkinPanel;
    Orvo::Ref<SkinPanel> selectedSkinPanel;
    std::vector<Orvo::Ref<SkinPanel>> panels;
    Orvo::Ref<CustomizationZubboPreview> preview;
    Orvo::Vector3 targetScale{1.0f, 1.0f, 1.0f};
    bool columnsFitted = false;
};

} // namespace Tumblix::Skin
