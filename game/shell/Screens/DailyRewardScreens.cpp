/*
 * Shows the weekly reward calendar and the popup for one day's reward. The calendar gives each
 * cell its index, and a press comes back as DailyReward_Take, which opens the popup. The popup's
 * result, a single or a doubled take, goes to OnPopupHidden, which books the reward through
 * DailyRewards and redraws the cells. DailyRewards holds the progress; cells derive their state
 * from it at each Refresh, so a change to the progress shows only after a Refresh.
 */
#include "game/shell/Screens/DailyRewardScreens.h"

#include "engine/anim/ColorTweens.h"
#include "engine/base/Format.h"
#include "engine/render/Screen.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTypes.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Rules/Notifications.h"
#include "game/shell/Screens/MenuScreens.h"
#include "game/shell/Skins/Skins.h"

#include <algorithm>

// A day cell's table of looks: [{"state": 0, "actions": [{"ref": ...}, ...]}, ...].
template <>
struct Orvo::FieldCodec<std::vector<Tumblix::DailyRewardStateInfo>> {
    using Actions = std::vector<Ref<Core::PropertyAction>>;
    // The state is written as its integer value, so renumbering DailyRewardState would change the
    // meaning of saved tables.
    static Json Write(const std::vector<Tumblix::DailyRewardStateInfo>& value, FieldContext& context) {
        Json list = Json::array();
        for (const auto& info : value)
            list.push_back({{"state", static_cast<int>(info.state)},
                            {"actions", FieldCodec<Actions>::Write(info.actions, context)}});
        return list;
    }
    static void Read(std::vector<Tumblix::DailyRewardStateInfo>& value, const Json& json,
                     FieldContext& context) {
        if (!json.is_array())
            throw JsonError("a table of states must be an array");
        // Built aside and moved in at the end, so an entry that fails to read leaves the old table
        // untouched.
        std::vector<Tumblix::DailyRewardStateInfo> result(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            // A missing state reads as 0 and missing actions leave the list empty. The number is
            // cast without a range check, so the table must hold valid states.
            result[i].state = static_cast<Tumblix::DailyRewardState>(json[i].value("state", 0));
            if (json[i].contains("actions"))
                FieldCodec<Actions>::Read(result[i].actions, json[i]["actions"], context);
        }
        value = std::move(result);
    }
};

namespace Tumblix {

namespace {

void SetActive(const Orvo::Ref<Orvo::SceneObject>& object, bool value) {
    if (Orvo::SceneObject* o = object.Get())
        o->SetActive(value);
}

// Leaves the current sprite in place when the skin has no purchase entry or the entry names no
// icon.
void ShowSkinIcon(const Orvo::Ref<Orvo::UiImage>& image, SkinType skin) {
    Orvo::UiImage* i = image.Get();
    const SkinPurchase* purchase = Skins::GetPurchase(skin);
    if (i && purchase && !purchase->icon.empty())
        i->SetSprite(Orvo::LoadUiSprite(purchase->icon));
}

int WeekLength() {
    return static_cast<int>(DailyRewards::CurrentWeekConfig().size());
}

} // namespace

// ---- RewardPreview

void RewardPreview::Set(const std::optional<Reward>& reward) {
    // Both previews go dark first, so a cell that showed another type before, or now has no
    // reward, keeps nothing of it.
    SetActive(gemsPreview, false);
    SetActive(skinPreview, false);
    if (!reward)
        return;
    switch (reward->type) {
    case Reward::Type::Skin:
        SetActive(skinPreview, true);
        ShowSkinIcon(skinImage, reward->skin);
        break;
    case Reward::Type::Gems:
        SetActive(gemsPreview, true);
        if (Orvo::UiLabel* l = gemsCountLabel.Get())
            l->SetText(Orvo::Format(GemsCountFormat, reward->count));
        break;
    }
}

// ---- UiDailyRewardCell

void UiDailyRewardCell::Init(int initIndex, std::function<void(int)> click) {
    // The index set here replaces the one read from the scene, so a cell's position in the
    // calendar's list decides its day.
    index = initIndex;
    onClickTake = std::move(click);
    if (Orvo::UiButton* b = buttonTake.Get()) {
        Orvo::Ref<UiDailyRewardCell> self(this);
        // A handler is added and none removed, so calling Init twice on a cell would report each
        // press twice.
        b->onClick.Add([self] {
            if (UiDailyRewardCell* cell = self.Get(); cell && cell->onClickTake)
                cell->onClickTake(cell->index);
        });
    }
}

// Must follow Init, whose index decides both the day number and the state. With calendarStartDay 8
// and index 2 the label shows day 10.
void UiDailyRewardCell::Set(const std::optional<Reward>& reward, int calendarStartDay) {
    if (Orvo::UiLabel* l = textDay.Get())
        l->SetText(Orvo::Format(FormatDay, calendarStartDay + index));
    if (RewardPreview* p = preview.Get())
        p->Set(reward);
    const int taken = DailyRewards::TakenRewardsCount();
    // Rewards are taken in order, so the count of taken ones splits the week. With 2 taken, cells
    // 0 and 1 are Taken, cell 2 is Available if a reward is due now, and the rest are
    // NotAvailable; at most one cell is Available.
    state = index < taken                                          ? DailyRewardState::Taken
            : index == taken && DailyRewards::HasAvailableReward() ? DailyRewardState::Available
                                                                   : DailyRewardState::NotAvailable;
    if (DailyRewardStateItem* item = GetComponent<DailyRewardStateItem>())
        item->SetState(state);
}

// ---- UiDailyReward

void UiDailyReward::OnCreated() {
    // The three buttons are wired once per popup, while Show runs for each reward. Both
    // single-take buttons share one handler, since Show makes just one of the two layouts visible.
    UiTweensUnitWithBlur::OnCreated();
    Orvo::Ref<UiDailyReward> self(this);
    auto take = [self] {
        if (UiDailyReward* popup = self.Get())
            popup->Hide(HideResult::Take);
    };
    if (Orvo::UiButton* b = takeGemsButton.Get())
        b->onClick.Add(take);
    if (Orvo::UiButton* b = getSkinButton.Get())
        b->onClick.Add(take);
    if (Orvo::UiButton* b = takeX2Button.Get())
        b->onClick.Add([self] {
            if (UiDailyReward* popup = self.Get())
                popup->TakeX2();
        });
}

void UiDailyReward::Show(Callback onHided, const Reward& reward, int day) {
    // The popup instance is reused, so the flag left by the last Hide has to be cleared or this
    // showing could never be closed.
    hiding = false;
    rewardType = reward.type;
    if (Orvo::UiLabel* l = titleLabel.Get())
        l->SetText(Orvo::Format(TitleFormat, day));
    const bool gems = reward.type == Reward::Type::Gems;
    SetActive(skinLayout, !gems);
    SetActive(gemsLayout, gems);
    // Only gems can be doubled; a skin reward hides the video offer.
    if (Orvo::UiButton* b = takeX2Button.Get())
        b->sceneObject().SetActive(gems);
    if (gems) {
        if (Orvo::UiLabel* l = gemsCountLabel.Get())
            l->SetText(Orvo::Format(GemsCountFormat, reward.count));
        // The single take comes in late, so the doubled offer is the first one the player can use.
        Orvo::UiButton* single = takeGemsButton.Get();
        if (single)
            single->SetInteractable(false);
        if (Orvo::UiImage* image = takeGemsButtonImage.Get()) {
            Orvo::Color c = image->color();
            c.a = 0.0f;
            image->SetColor(c);
            // Ends a fade left from an earlier showing, which would otherwise keep changing the
            // alpha that was just set to 0.
            Orvo::KillTweens(*image);
            Orvo::Ref<Orvo::UiButton> button(single);
            // The caption comes in with its button, so no text floats over an empty panel meanwhile.
            for (Orvo::UiLabel* caption : image->sceneObject().GetComponentsInChildren<Orvo::UiLabel>(true)) {
                Orvo::Color lc = caption->color();
                lc.a = 0.0f;
                caption->SetColor(lc);
                Orvo::KillTweens(*caption);
                Orvo::TweenFade(*caption, 1.0f, takeButtonAppearDuration).SetDelay(takeButtonAppearDelay);
            }
            // Button and captions share the same delay and duration. The press is enabled when the
            // image's fade completes, so a button still fading in cannot be used.
            Orvo::TweenFade(*image, 1.0f, takeButtonAppearDuration)
                .SetDelay(takeButtonAppearDelay)
                .OnComplete([button] {
                    if (Orvo::UiButton* b = button.Get())
                        b->SetInteractable(true);
                });
        } else if (single) {
            // With no image there is no fade whose end could enable the button, so it is enabled
            // right away.
            single->SetInteractable(true);
        }
    } else {
        ShowSkinIcon(skinPreviewImage, reward.skin);
    }
    UiTweensUnitWithBlur::Show(std::move(onHided));
}

// The guard lets the first result win: if the player takes the single reward and a viewed video
// reports afterwards, the second Hide is dropped and the calendar gets one result, not two.
void UiDailyReward::Hide(HideResult result) {
    if (hiding)
        return;
    hiding = true;
    if (rewardType == Reward::Type::Gems) {
        // The popup's position is read and registered before the hide starts, while the popup
        // still stands in its shown place.
        const Orvo::Vector3 p = transform().position();
        EventGemsAdded::Register(Orvo::Vector2{p.x, p.y});
    }
    UiTweensUnitWithBlur::Hide(result);
}

// Only a fully viewed video closes the popup with the doubled result. After any other outcome it
// stays open, so the player can retry or take the single reward. The analytics event is sent in
// each case, even if the popup is gone by then.
void UiDailyReward::TakeX2() {
    Orvo::Ref<UiDailyReward> self(this);
    MenuScreenHooks::ShowRewardedVideo("daily", [self](CustomAdvertisingManager::VideoResult r) {
        using R = CustomAdvertisingManager::VideoResult;
        UiDailyReward* popup = self.Get();
        if (r == R::Viewed && popup)
            popup->Hide(HideResult::TakeX2);
        else if (r == R::NoAds)
            MenuScreenHooks::ShowInfo("NoAds");
        else if (r == R::NoInternet)
            MenuScreenHooks::ShowInfo("NoInternet");
        // The reward name is sent as it stands, its fifth letter a Cyrillic "kha".
        GameAnalytics::SendVideoEvents(r, "daily", "gems\u04452");
    });
}

void UiDailyReward::PlayShowTween(float duration, Orvo::Ease curve, std::function<void()> onComplete) {
    (void)onComplete; // the panel pop reports the popup shown
    PlayPanelPopShow(duration, curve);
}

// Unlike the show tween, this one passes onComplete and the result on, so the panel's hide has
// what it needs to finish the popup.
void UiDailyReward::PlayHideTween(float duration, Orvo::Ease curve, std::function<void()> onComplete,
                                  HideResult result) {
    PlayPanelPopHide(duration, curve, std::move(onComplete), result);
}

// ---- UiCalendar

void UiCalendar::OnCreated() {
    OnceUnit::OnCreated();
    Orvo::Ref<UiCalendar> self(this);
    if (Orvo::UiButton* b = close.Get())
        b->onClick.Add([self] {
            if (UiCalendar* c = self.Get())
                c->Hide({});
        });
    // The shorter of the two lengths counts: a week of 7 with 5 cells sets up 5, and a week of 5
    // with 7 cells leaves the last two without a click handler.
    const int days = std::min<int>(WeekLength(), static_cast<int>(dailyRewards.size()));
    for (int i = 0; i < days; ++i)
        if (UiDailyRewardCell* cell = dailyRewards[i].Get())
            cell->Init(i, [self](int index) {
                if (UiCalendar* c = self.Get())
                    c->DailyReward_Take(index);
            });
    const float a = Orvo::Screen::aspect();
    if (a < Aspect16x9)
        if (Orvo::UiRect* c = content.Get()) {
            // Maps the aspect linearly to a scale: 0.75 at Aspect4x3 or narrower, 1 at Aspect16x9.
            // Halfway between them x is 0.5 and the scale 0.875. Wider screens skip this and keep
            // the authored scale.
            const float x = (a - Aspect4x3) / (Aspect16x9 - Aspect4x3);
            const float s = x < 0 ? 0.75f : 0.75f + 0.25f * std::min(x, 1.0f);
            c->transform().SetLocalScale({s, s, s});
        }
}

void UiCalendar::Show(bool isShownAutomatically, Callback onHided) {
    OnceUnit::Show(std::move(onHided));
    Showed();
    // Comes before Refresh, so the cells are drawn for the week that may have just begun.
    DailyRewards::TryStartWeek();
    Refresh();
    // Remembered for OnPopupHidden: a calendar that opened by itself closes after a take, one
    // opened by the player stays.
    shouldHideAfterRewardTaking = isShownAutomatically;
    if (isShownAutomatically)
        DailyRewards::ShowCalendarAutomatically();
    GameAnalytics::SendCalendarShowEvent();
}

void UiCalendar::Refresh() {
    timer.Stop();
    Orvo::Ref<UiCalendar> self(this);
    // Each Refresh sets the timer for the next reward date, and the timer calls Refresh again, so
    // an open calendar unlocks the next day by itself. Stopping it first keeps a single timer
    // running.
    timer.Start(DailyRewards::DateNext(), [self] {
        if (UiCalendar* c = self.Get())
            c->Refresh();
    });
    const DailyRewards::Week& week = DailyRewards::CurrentWeekConfig();
    // Days are numbered on across weeks from 1: week index 1 with 7 days starts at day 8.
    const int startDay = DailyRewards::WeekIndex() * static_cast<int>(week.size()) + 1;
    // Cells past a shorter week stay out of sight.
    for (size_t i = 0; i < dailyRewards.size(); ++i)
        if (UiDailyRewardCell* cell = dailyRewards[i].Get()) {
            cell->sceneObject().SetActive(i < week.size());
            if (i < week.size())
                cell->Set(week[i], startDay);
        }
}

void UiCalendar::DailyReward_Take(int index) {
    const DailyRewards::Week& week = DailyRewards::CurrentWeekConfig();
    if (index < 0 || index >= static_cast<int>(week.size()))
        return;
    // Kept until the popup closes, because its result says how the reward was taken but not which
    // day it was.
    selectedCellIndex = index;
    // An empty slot has nothing to show: the day passes without the popup.
    if (!week[index]) {
        OnPopupHidden(UiDailyReward::HideResult::Take);
        return;
    }
    UiDailyReward* popup = UiDailyReward::Protoform.Instance();
    // Nothing is booked without the popup, so the reward stays available.
    if (!popup)
        return;
    Orvo::Ref<UiCalendar> self(this);
    // Gives the same number as the pressed cell's label: 2 taken in week index 1 of 7 days makes 2
    // + 7 + 1 = 10.
    const int day =
        DailyRewards::TakenRewardsCount() + DailyRewards::WeekIndex() * static_cast<int>(week.size()) + 1;
    // The calendar heads the shown screens while the day's popup lies over it: the back key must not take
    // it away and leave the popup over the menu.
    SetIsBackButtonHideBlocked(true);
    popup->Show(
        [self](UiDailyReward::HideResult result) {
            if (UiCalendar* c = self.Get()) {
                // Unblocked before OnPopupHidden, which may hide the calendar itself.
                c->SetIsBackButtonHideBlocked(false);
                c->OnPopupHidden(result);
            }
        },
        *week[index], day);
}

void UiCalendar::OnPopupHidden(UiDailyReward::HideResult result) {
    Notifications::RequestNotificationsRegistration();
    // Booked before Refresh, which reads the taken count to redraw the cells. An empty slot is
    // booked the same way, so the week moves past it.
    DailyRewards::Take(selectedCellIndex, result == UiDailyReward::HideResult::TakeX2);
    Refresh();
    if (shouldHideAfterRewardTaking)
        Hide({});
}

void UiCalendar::Hide(std::any result) {
    // Stops a second call during the hide, or on a calendar already out of sight, from reporting
    // the skip again.
    if (IsHiding() || !sceneObject().activeSelf())
        return;
    // A cell still Available means the player leaves without the reward. After a take Refresh has
    // already updated the states, so the automatic close does not count as a skip unless another
    // reward is due.
    for (const auto& ref : dailyRewards)
        if (UiDailyRewardCell* cell = ref.Get(); cell && cell->State() == DailyRewardState::Available) {
            GameAnalytics::SendCalendarSkipEvent();
            break;
        }
    OnceUnit::Hide(std::move(result));
}

void DailyRewardStateItem::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<DailyRewardStateItem>("DailyRewardStateItem").ORVO_FIELD(DailyRewardStateItem, states);
}

void RewardPreview::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<RewardPreview>("RewardPreview")
        .ORVO_FIELD(RewardPreview, gemsPreview)
        .ORVO_FIELD(RewardPreview, skinPreview)
        .ORVO_FIELD(RewardPreview, skinImage)
        .ORVO_FIELD(RewardPreview, gemsCountLabel);
}

void UiDailyRewardCell::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<UiDailyRewardCell>("UiDailyRewardCell")
        .ORVO_FIELD(UiDailyRewardCell, textDay)
        .ORVO_FIELD(UiDailyRewardCell, preview)
        .ORVO_FIELD(UiDailyRewardCell, buttonTake)
        .ORVO_FIELD(UiDailyRewardCell, index);
}

void UiDailyReward::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiDailyReward>("UiDailyReward");
    // The base popup's fields are added to the same table entry; without this call they would be
    // missing from it.
    UiTweensUnitWithBlurFields(b);
    b.ORVO_FIELD(UiDailyReward, titleLabel)
        .ORVO_FIELD(UiDailyReward, gemsLayout)
        .ORVO_FIELD(UiDailyReward, gemsCountLabel)
        .ORVO_FIELD(UiDailyReward, takeX2Button)
        .ORVO_FIELD(UiDailyReward, takeGemsButton)
        .ORVO_FIELD(UiDailyReward, takeGemsButtonImage)
        .ORVO_FIELD(UiDailyReward, takeButtonAppearDelay)
        .ORVO_FIELD(UiDailyReward, takeButtonAppearDuration)
        .ORVO_FIELD(UiDailyReward, skinLayout)
        .ORVO_FIELD(UiDailyReward, skinPreviewImage)
        .ORVO_FIELD(UiDailyReward, getSkinButton);
}

void UiCalendar::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiCalendar>("UiCalendar");
    // Adds the fields shared by UI units before the calendar's own.
    Core::UiUnitFields(b);
    b.ORVO_FIELD(UiCalendar, close)
        .ORVO_FIELD(UiCalendar, gemsLabel)
        .ORVO_FIELD(UiCalendar, content)
        .ORVO_FIELD(UiCalendar, dailyRewards);
}

} // namespace Tumblix
