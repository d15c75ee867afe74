#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGridLayout.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollView.h"
#include "game/level/Levels/GameMode.h"
#include "game/runtime/Ui/UiItem.h"
#include "game/shell/Config/ResourceAsset.h"
#include "game/shell/Screens/GemsLabel.h"
#include "game/shell/Screens/OnceUnit.h"
#include "game/shell/Ui/ShowingAnimator.h"

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

namespace Ui {

enum class LevelButtonState : std::int32_t { Completed = 0, Open = 1, Locked = 2 };
struct LevelButtonStateInfo : Core::StateInfo<LevelButtonState> {};
class LevelButtonItem final : public Core::UiItem<LevelButtonStateInfo, LevelButtonState> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);
};

} // namespace Ui

// One level of a page: its number, stars, the gem still to collect and its look by state.
class LevelButton : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    enum class Type : std::int32_t { Passed = 0, Current = 1, Locked = 2 };

    Orvo::Ref<Orvo::UiButton> button;
    Orvo::Ref<Orvo::UiLabel> levelText;
    std::vector<Orvo::Ref<Orvo::UiImage>> stars;
    Orvo::Ref<Ui::LevelButtonItem> levelButtonItem;
    Orvo::Ref<Orvo::SceneObject> gemIcon;
    Orvo::Ref<Ui::ShowingAnimator> animator;

    void SetInfo(std::function<void(int)> onClick, int levelIndex, Type type, int receivedStars,
                 bool shouldShowGemIcon);
    void UnlockButton();
    void PlayShowAnimation(float delay);
};

// One page of level buttons; the screen moves pages about as the player scrolls.
class LevelsGrid : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::UiRect> rectTransform;
    float defaultDelay = 0.0f;
    float additionalDelayForDistance = 0.0f;
    std::vector<Orvo::Ref<LevelButton>> buttons;
    Orvo::Ref<Orvo::UiGridLayout> layout;

    Orvo::UiRect* RectTransform() const { return rectTransform.Get(); }
    int Capacity() const { return static_cast<int>(buttons.size()); }
    int Index = -1;

    void SetInfo(GameMode mode, int gridIndex, int lastOpenLevelIndex,
                 std::function<void(int)> onButtonClick);
    void PlayShowAnimation();
    void UseDebugUnlock();

private:
    bool usedDebugUnlock = false;
};

// A mode's levels as horizontally scrolled pages, opened on the page of the level to play next. Only a few
// page objects exist: those that leave the window around the visible page are moved and filled again.
class UiLevelSelection : public OnceUnit<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static inline ResourceScenePiece<UiLevelSelection> Protoform{"UiLevelSelection"};

    Orvo::Ref<Orvo::UiButton> backButton;
    Orvo::Ref<GemsLabel> gemsLabel;
    Orvo::Ref<Orvo::UiScrollView> scrollRect;
    std::vector<Orvo::Ref<LevelsGrid>> grids;
    Orvo::Ref<Orvo::UiRect> placeholderProtoform;
    Orvo::Ref<Orvo::UiRect> spaceProtoform;
    Orvo::Ref<Orvo::UiRect> contentAnchor;
    Orvo::Ref<Orvo::UiRect> viewPort;

    void Show(GameMode mode, Callback onHided, std::function<void(GameMode, int)> onLevelSelected);
    using OnceUnit<std::any>::Show;

    int GridsCount() const { return gridsCount; }
    GameMode CurrentMode() const { return currentMode; }
    float SpaceWidth() const { return spaceWidth; }
    const std::vector<Orvo::Ref<Orvo::UiRect>>& Placeholders() const { return placeholders; }
    // The page nearest to the content's position (halfway rounds to even), within the pages.
    int ClosestGridIndex() const;
    void RebuildGrid(int closestGridIndex);

    // The anchored x of the content that centres a page in the view.
    float PagePosition(int page) const;
    // One frame of paging: after a drag the content glides to a whole page.
    void SettlePage(float dt);
    bool IsSettling() const { return settlingPage >= 0; }

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnBackButtonClick() override { Hide({}); }

private:
    // A drag turns the page once it moved the content this share of a page, or was let go this fast
    // (canvas units a second); the glide closes this share of the gap a second.
    static constexpr float PageTurnShare = 0.15f;
    static constexpr float FlickSpeed = 600.0f;
    static constexpr float SettleRate = 12.0f;

    void OnScroll();
    float PageWidth() const;

    std::vector<Orvo::Ref<Orvo::UiRect>> placeholders;
    float spaceWidth = 0.0f;
    int gridsCount = 0;
    int lastOpenLevelIndex = 0;
    GameMode currentMode = GameMode::None;
    int lastClosestGridIndex = -1;
    bool wereSpacesCreated = false;
    std::function<void(GameMode, int)> onLevelSelected;
    bool dragging = false;
    int dragStartPage = 0;
    float dragStartX = 0.0f;
    int settlingPage = -1;
};

} // namespace Tumblix
