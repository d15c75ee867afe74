#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/runtime/Events/GlobalEvent.h"
#include "game/runtime/Ui/UiItem.h"
#include "game/shell/Config/ResourceAsset.h"
#include "game/shell/Rules/DailyRewards.h"
#include "game/shell/Screens/GemsLabel.h"
#include "game/shell/Screens/OnceUnit.h"
#include "game/shell/Ui/UiTweensUnitWithBlur.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

enum class DailyRewardState : std::int32_t { NotAvailable = 0, Available = 1, Taken = 2 };

struct DailyRewardStateInfo : Core::StateInfo<DailyRewardState> {};

class DailyRewardStateItem final : public Core::UiItem<DailyRewardStateInfo, DailyRewardState> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);
};

// The picture of a day's reward: a gem pile with its count, or the skin's icon. An empty slot shows neither.
class RewardPreview : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* GemsCountFormat = "x{0}";

    Orvo::Ref<Orvo::SceneObject> gemsPreview;
    Orvo::Ref<Orvo::SceneObject> skinPreview;
    Orvo::Ref<Orvo::UiImage> skinImage;
    Orvo::Ref<Orvo::UiLabel> gemsCountLabel;

    void Set(const std::optional<Reward>& reward);
};

// One day of the calendar.
class UiDailyRewardCell : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* FormatDay = "Day {0}";

    Orvo::Ref<Orvo::UiLabel> textDay;
    Orvo::Ref<RewardPreview> preview;
    Orvo::Ref<Orvo::UiButton> buttonTake;
    int index = 0;

    DailyRewardState State() const { return state; }
    void Init(int initIndex, std::function<void(int)> onClickTake);
    void Set(const std::optional<Reward>& reward, int calendarStartDay);

private:
    DailyRewardState state = DailyRewardState::NotAvailable;
    std::function<void(int)> onClickTake;
};

enum class DailyRewardHideResult : std::int32_t { Take = 0, TakeX2 = 1 };

// The day popup: gems taken once, or twice over for a rewarded video; or a skin.
class UiDailyReward : public UiTweensUnitWithBlur<DailyRewardHideResult> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    using HideResult = DailyRewardHideResult;
    static constexpr const char* TitleFormat = "Day {0}";
    static constexpr const char* GemsCountFormat = "x{0}";
    static inline ResourceScenePiece<UiDailyReward> Protoform{"DailyReward/UiDailyReward"};

    struct EventGemsAdded : Core::GlobalEvent<EventGemsAdded, Orvo::Vector2> {};

    Orvo::Ref<Orvo::UiLabel> titleLabel;
    Orvo::Ref<Orvo::SceneObject> gemsLayout;
    Orvo::Ref<Orvo::UiLabel> gemsCountLabel;
    Orvo::Ref<Orvo::UiButton> takeX2Button;
    Orvo::Ref<Orvo::UiButton> takeGemsButton;
    Orvo::Ref<Orvo::UiImage> takeGemsButtonImage;
    float takeButtonAppearDelay = 0.0f;
    float takeButtonAppearDuration = 0.0f;
    Orvo::Ref<Orvo::SceneObject> skinLayout;
    Orvo::Ref<Orvo::UiImage> skinPreviewImage;
    Orvo::Ref<Orvo::UiButton> getSkinButton;
    Reward::Type rewardType = Reward::Type::Gems;

    void Show(Callback onHided, const Reward& reward, int day);
    // Once per show: a button and the back key in one frame hide it once.
    void Hide(HideResult result) override;

protected:
    void OnCreated() override;
    void PlayShowTween(float duration, Orvo::Ease curve, std::function<void()> onComplete) override;
    void PlayHideTween(float duration, Orvo::Ease curve, std::function<void()> onComplete,
                       HideResult result) override;

private:
    void TakeX2();
    bool hiding = false;
};

// The week's calendar. Opened automatically at launch it closes itself after the one reward is taken.
class UiCalendar : public OnceUnit<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr float Aspect16x9 = 16.0f / 9.0f;
    static constexpr float Aspect4x3 = 4.0f / 3.0f;
    static inline ResourceScenePiece<UiCalendar> Protoform{"DailyReward/UiCalendar"};

    Orvo::Ref<Orvo::UiButton> close;
    Orvo::Ref<GemsLabel> gemsLabel;
    Orvo::Ref<Orvo::UiRect> content;
    std::vector<Orvo::Ref<UiDailyRewardCell>> dailyRewards;

    void Show(bool isShownAutomatically, Callback onHided);
    void Hide(std::any result) override;
    void Refresh();

protected:
    void OnCreated() override;
    void OnDisable() override { timer.Stop(); }
    void OnBackButtonClick() override { Hide({}); }

private:
    void DailyReward_Take(int index);
    void OnPopupHidden(UiDailyReward::HideResult result);

    CountdownTimer timer;
    int selectedCellIndex = 0;
    bool shouldHideAfterRewardTaking = false;
};

} // namespace Tumblix
