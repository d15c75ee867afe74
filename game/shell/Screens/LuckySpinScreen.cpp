/*
 * Runs the lucky spin: a rewarded video is shown, the model picks a reward index, the wheel turns
 * to that sector and the reward is handed out. The wheel lays its slots out from the same reward
 * list the model indexes, so a slot's position in the list is also its sector. The outcome is
 * fixed before the animation starts; the turn only displays it. During a spin the controls are
 * hidden and the back key is blocked, and each way out of the spin routine has to release the
 * spinning flag.
 */
#include "game/shell/Screens/LuckySpinScreen.h"

#include "engine/anim/TransformTweens.h"
#include "engine/base/Format.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/runtime/Ui/UiItem.h"
#include "game/runtime/Units/UnitTypes.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Rules/Notifications.h"
#include "game/shell/Screens/MenuScreens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace Tumblix {

namespace {

float RandomUnit() {
    // Seeded once and kept between calls. It only chooses where inside the sector the pointer
    // stops, not which reward is won.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
}

} // namespace

// ---- Slot

void Slot::Init(const LuckySpinReward& reward, const std::vector<LuckySpinReward>& rewards) {
    // Reset first, as a slot may be initialised again with another reward; only the largest gem
    // reward sets it.
    isJackPot = false;
    sceneObject().SetActive(true);
    switch (reward.type) {
    case LuckySpinRewardType::Gems: {
        // Rank among the gem rewards, largest first; equal counts keep their order on the wheel.
        std::vector<const LuckySpinReward*> gems;
        for (const LuckySpinReward& r : rewards)
            if (r.type == LuckySpinRewardType::Gems)
                gems.push_back(&r);
        std::stable_sort(gems.begin(), gems.end(), [](const LuckySpinReward* a, const LuckySpinReward* b) {
            return a->count > b->count;
        });
        // The search compares addresses, so `reward` must be an element of `rewards` itself, not a
        // copy; a copy would not be found and would rank last. For counts 50, 200, 100, 100 the
        // ranks are 3, 0, 1, 2: the 200 is the jackpot with the big pile, the first 100 gets the
        // medium pile, the other two the small one.
        const size_t rank = static_cast<size_t>(std::find(gems.begin(), gems.end(), &reward) - gems.begin());
        isJackPot = rank == 0;
        ShowPile(rank == 0 ? bigPileInfo : rank == 1 ? mediumPileInfo : smallPileInfo, reward.count);
        break;
    }
    // Both bonus sizes share one icon and back colour; the gem count is hidden because a level has
    // none.
    case LuckySpinRewardType::BigBonusLevel:
    case LuckySpinRewardType::MediumBonusLevel:
        if (Orvo::UiImage* i = icon.Get(); i && !levelIcon.empty())
            i->SetSprite(Orvo::LoadUiSprite(levelIcon));
        if (Orvo::UiImage* b = back.Get())
            b->SetColor(levelBack);
        if (Orvo::SceneObject* g = gemsLayout.Get())
            g->SetActive(false);
        break;
    // Only the count is hidden here; icon and back colour keep what they had.
    case LuckySpinRewardType::None:
        if (Orvo::SceneObject* g = gemsLayout.Get())
            g->SetActive(false);
        break;
    }
}

void Slot::ShowPile(const GemsDisplayInfo& pile, int count) {
    // An empty sprite name keeps the image already on the slot.
    if (Orvo::UiImage* i = icon.Get(); i && !pile.sprite.empty())
        i->SetSprite(Orvo::LoadUiSprite(pile.sprite));
    if (Orvo::UiImage* b = back.Get())
        b->SetColor(pile.back);
    if (Orvo::UiLabel* t = gemsCountText.Get())
        t->SetText(Orvo::Format(GemsCountFormat, count));
    if (Orvo::SceneObject* g = gemsLayout.Get())
        g->SetActive(true);
}

// ---- Wheel

void Wheel::Init(const std::vector<LuckySpinReward>& rewards) {
    // A remote list may be shorter or longer than the authored wheel: only the slots both have are used.
    rewardsCount = static_cast<int>(std::min(rewards.size(), slots.size()));
    // Slots beyond the used count are switched off, and the rest share the full circle. Inside the
    // first branch the count is at least 1, so the division by it holds.
    for (size_t i = 0; i < slots.size(); ++i)
        if (Tumblix::Slot* slot = slots[i].Get()) {
            if (static_cast<int>(i) < rewardsCount) {
                slot->Init(rewards[i], rewards);
                // Slot i sits mid-sector, counter-clockwise from the top, at its authored distance: turning
                // the wheel clockwise by the sector's angle brings it under the pointer.
                Orvo::Transform& t = slot->transform();
                const Orvo::Vector3 p = t.localPosition();
                // The distance is taken from the current position and kept by the new one, so
                // running Init again doesn't move slots in or out.
                const float radius = std::sqrt(p.x * p.x + p.y * p.y);
                const float degrees =
                    (static_cast<float>(i) + 0.5f) * 360.0f / static_cast<float>(rewardsCount);
                const float radians = degrees * 3.14159265f / 180.0f;
                // With 8 rewards, slot 0 is centred at 22.5 degrees; at a distance of 100 it lands
                // at about (-38.3, 92.4), just left of the top. The equal rotation below makes its
                // upper side point outwards.
                t.SetLocalPosition({-std::sin(radians) * radius, std::cos(radians) * radius, p.z});
                t.SetLocalEulerAngles({0, 0, degrees});
            } else
                slot->sceneObject().SetActive(false);
        }
}

// `within` picks the spot inside the sector, 0.5 being its centre. With 8 rewards, 5 turns, index
// 2 and 0.5 the angle is -(1800 + 2.5 * 45) = -1912.5, and the 112.5 left after the full turns is
// exactly where Init put slot 2. The result is negative because the wheel turns clockwise.
float Wheel::TargetAngle(int index, float within) const {
    const float n = static_cast<float>(std::max(rewardsCount, 1));
    return -(static_cast<float>(turnsCount) * 360.0f + (static_cast<float>(index) + within) * 360.0f / n);
}

Orvo::Routine Wheel::Spin(int index) {
    // An index the wheel has no slot for ends the routine at once, without turn or sound.
    if (index < 0 || index >= rewardsCount)
        co_return;
    auto playing = std::make_shared<bool>(true);
    // The target contains whole turns, so the rotation must run past 360 degrees rather than take
    // the short way to the same orientation.
    Orvo::TweenLocalRotate(transform(), {0, 0, TargetAngle(index, RandomUnit())}, spinDuration,
                           Orvo::RotationPath::FastBeyond360)
        .SetEase(spinCurve)
        .OnComplete([playing] { *playing = false; });
    // The wait reads the flag through a plain pointer, as `playing` in this frame keeps it alive: a shared
    // pointer captured in the co_await expression is a temporary the compiler may destroy twice.
    const bool* stillPlaying = playing.get();
    co_await Orvo::AwaitWhile([stillPlaying] { return *stillPlaying; });
    Tumblix::Slot* slot = slots[static_cast<size_t>(index)].Get();
    // Reached after the tween has completed, so the sound marks the stop. An empty slot reference
    // counts as no jackpot.
    if (Core::AudioManager* audio = Core::AudioManager::Instance()) {
        if (slot && slot->IsJackPot())
            audio->PlaySound(jackPotSound, 1.0f, 0.0f, true);
        else
            audio->PlaySound(spinStopSound, 1.0f);
    }
}

// ---- LuckySpinScreen

void LuckySpinScreen::OnCreated() {
    OnceUnit::OnCreated();
    Orvo::Ref<LuckySpinScreen> self(this);
    if (Orvo::UiButton* b = backButton.Get())
        b->onClick.Add([self] {
            // The request is looked up at click time, because Show supplies it after this handler
            // is added.
            if (LuckySpinScreen* s = self.Get(); s && s->hideRequest)
                s->hideRequest();
        });
    if (Orvo::UiButton* b = spinButton.Get())
        b->onClick.Add([self] {
            if (LuckySpinScreen* s = self.Get())
                s->RequestSpin();
        });
    // The slots are laid out once, from the list as it is at creation; SpinRoutine therefore
    // checks its index against both the list and the wheel.
    if (Wheel* w = wheel.Get())
        w->Init(LuckySpin::Rewards());
}

void LuckySpinScreen::Show(std::optional<LevelLuckySpinTransfer> info,
                           std::function<void(GameMode, std::optional<LevelLuckySpinTransfer>)> onBonus,
                           std::function<void()> request, Callback onHided) {
    OnceUnit::Show(std::move(onHided));
    // Empty when the screen is opened without a level behind it; the analytics in SpinRoutine then
    // report the main menu.
    loadInfo = info;
    onBonusLevelGet = std::move(onBonus);
    hideRequest = std::move(request);
    SetSpinInteractable(LuckySpin::IsAvailable());
    if (!LuckySpin::IsAvailable())
        Notifications::RequestNotificationsRegistration();
    if (Core::AudioManager* audio = Core::AudioManager::Instance())
        audio->PlayMusic(music, 1.0f, true);
    Showed();
}

void LuckySpinScreen::RequestSpin() {
    // Availability is asked again on the click, since the button's state was set earlier and may
    // be out of date.
    if (spinning || !LuckySpin::IsAvailable())
        return;
    Orvo::Ref<LuckySpinScreen> self(this);
    MenuScreenHooks::ShowRewardedVideo(Placement, [self](CustomAdvertisingManager::VideoResult r) {
        using R = CustomAdvertisingManager::VideoResult;
        // The video may outlive the screen, so the reference is resolved only when the result
        // arrives.
        LuckySpinScreen* screen = self.Get();
        if (r == R::Viewed) {
            if (screen)
                screen->StartRoutine(screen->SpinRoutine());
            return;
        }
        if (r == R::NoInternet)
            MenuScreenHooks::ShowInfo("NoInternet");
        else if (r == R::NoAds)
            MenuScreenHooks::ShowInfo("NoAds");
        // Only results other than a full view are reported here. A viewed video is reported at the
        // end of SpinRoutine, where the reward's key is known.
        GameAnalytics::SendVideoEvents(r, Placement, "");
    });
}

void LuckySpinScreen::SetSpinInteractable(bool interactable) {
    Orvo::UiButton* b = spinButton.Get();
    if (!b)
        return;
    b->SetInteractable(interactable);
    // A button that takes no clicks must not look as if it did: its authored look follows.
    if (Core::UiToggleItem* look = b->GetComponent<Core::UiToggleItem>())
        look->SetState(interactable ? Core::ActivityState::Activated : Core::ActivityState::Deactivated);
}

void LuckySpinScreen::SetControlsShown(bool shown) {
    if (Orvo::UiButton* b = spinButton.Get())
        b->sceneObject().SetActive(shown);
    if (Orvo::UiButton* b = backButton.Get())
        b->sceneObject().SetActive(shown);
    if (GemsLabel* g = gemsLabel.Get())
        g->sceneObject().SetActive(shown);
}

Orvo::Routine LuckySpinScreen::SpinRoutine() {
    // Set before the first wait, so RequestSpin turns down further clicks for as long as the
    // routine runs.
    spinning = true;
    SetControlsShown(false);
    SetIsBackButtonHideBlocked(true);
    SetSpinInteractable(false);

    // The reward is drawn before the wheel moves; from here on the index only says where to stop.
    const int rewardIndex = LuckySpin::Spin();
    const std::vector<LuckySpinReward>& rewards = LuckySpin::Rewards();
    Wheel* w = wheel.Get();
    // The model refuses a slot without a reward before it counts the spin; the wheel, which may have fewer
    // slots than a changed remote list, is never asked for one it lacks.
    if (rewardIndex < 0 || rewardIndex >= static_cast<int>(rewards.size()) || !w ||
        rewardIndex >= w->RewardsCount()) {
        SetIsBackButtonHideBlocked(false);
        // Nothing is won; the way back shows again, so the mouse can leave the screen too.
        if (Orvo::UiButton* b = backButton.Get())
            b->sceneObject().SetActive(true);
        spinning = false;
        co_return;
    }
    // Copied, not referenced: the routine waits below, and the reward must stay the same even if
    // the list changes meanwhile.
    const LuckySpinReward reward = rewards[static_cast<size_t>(rewardIndex)];
    co_await w->Spin(rewardIndex);
    co_await Orvo::AwaitRealSeconds(delayAfterStop);

    // Asked again because the spin just made may have been the last one available.
    SetSpinInteractable(LuckySpin::IsAvailable());
    // A gems reward keeps the back key blocked until its popup is claimed: the wheel heads the shown
    // screens, and leaving it would strand the popup over the menu.
    SetIsBackButtonHideBlocked(reward.type == LuckySpinRewardType::Gems &&
                               MenuScreenHooks::Current().showGemsReward);

    Orvo::Ref<LuckySpinScreen> self(this);
    switch (reward.type) {
    case LuckySpinRewardType::Gems: {
        // Runs when the popup is claimed, or directly when there is no popup. The count is
        // captured by value because the routine may have finished by then, and the gems are added
        // even if the screen is gone.
        auto claimed = [self, count = reward.count] {
            if (!LuckySpin::IsAvailable())
                Notifications::RequestNotificationsRegistration();
            if (LuckySpinScreen* s = self.Get()) {
                // Comes before the gems are added, so the counter is enabled again and following
                // the balance when it changes.
                s->SetControlsShown(true);
                s->SetIsBackButtonHideBlocked(false);
            }
            Player::AddGems(count, GameAnalytics::GemsEarningSource::LuckySpin, GameMode::None, 0);
        };
        if (MenuScreenHooks::Current().showGemsReward)
            MenuScreenHooks::Current().showGemsReward(reward.count, "CONGRATULATIONS!", claimed);
        else
            claimed();
        break;
    }
    case LuckySpinRewardType::BigBonusLevel:
    case LuckySpinRewardType::MediumBonusLevel:
        SetControlsShown(true);
        if (onBonusLevelGet)
            onBonusLevelGet(reward.type == LuckySpinRewardType::BigBonusLevel ? GameMode::BonusBig
                                                                              : GameMode::BonusMedium,
                            loadInfo);
        break;
    case LuckySpinRewardType::None:
        break;
    }

    // The popup is not awaited, so the events are sent while it may still be open, whether or not
    // the gems have been claimed.
    const std::string key = LuckySpin::GenerateAnalyticsKey(rewardIndex);
    const GameMode mode = loadInfo ? loadInfo->mode : GameMode::None;
    // The index is sent less one: 5 is reported as 4. Without a level, -1 is sent.
    const int level = loadInfo ? loadInfo->index - 1 : -1;
    GameAnalytics::SendLuckySpinEvent(mode, level, LuckySpin::DailySpins(),
                                      loadInfo ? "end_level" : "main_menu",
                                      Modules::General::CustomPrefstore::GetInt(LuckySpin::SpinnedTodayKey),
                                      Modules::General::CustomPrefstore::GetInt(LuckySpin::AllSpinsKey), key);
    GameAnalytics::SendVideoEvents(CustomAdvertisingManager::VideoResult::Viewed, Placement, key);
    // With a popup open this can come before the claim; until then the hidden controls, not this
    // flag, hold off a second spin.
    spinning = false;
}

void Slot::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<Slot>("Slot");
    b.ORVO_FIELD(Slot, icon)
        .ORVO_FIELD(Slot, back)
        .ORVO_FIELD(Slot, gemsLayout)
        .ORVO_FIELD(Slot, gemsCountText)
        .ORVO_FIELD(Slot, levelIcon)
        .ORVO_FIELD(Slot, levelBack);
    // The three piles, authored flat as "bigPileInfo.sprite" and so on.
    for (auto [name, pile] :
         {std::pair{"bigPileInfo", &Slot::bigPileInfo}, std::pair{"mediumPileInfo", &Slot::mediumPileInfo},
          std::pair{"smallPileInfo", &Slot::smallPileInfo}}) {
        // `pile` is a pointer to member captured by value: the accessors outlive the loop, and the
        // same pair of lambdas serves all three piles.
        b.template Property<std::string>(
            std::string(name) + ".sprite", [pile](const Slot& s) { return (s.*pile).sprite; },
            [pile](Slot& s, std::string v) { (s.*pile).sprite = std::move(v); });
        b.template Property<Orvo::Color>(
            std::string(name) + ".back", [pile](const Slot& s) { return (s.*pile).back; },
            [pile](Slot& s, Orvo::Color v) { (s.*pile).back = v; });
    }
}

void Wheel::RegisterFields(Orvo::TypeRegistry& registry) {
    // The registered name differs from the class name, so anything that looks the type up by name
    // has to use this one.
    auto b = registry.Register<Wheel>("LuckySpinWheel");
    b.ORVO_FIELD(Wheel, slots)
        .ORVO_FIELD(Wheel, spinDuration)
        .ORVO_FIELD(Wheel, spinCurve)
        .ORVO_FIELD(Wheel, turnsCount);
    Core::ClipField(b, "spinStopSound", &Wheel::spinStopSound);
    Core::ClipField(b, "jackPotSound", &Wheel::jackPotSound);
}

void LuckySpinScreen::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<LuckySpinScreen>("LuckySpinScreen");
    Core::UiUnitFields(b);
    b.ORVO_FIELD(LuckySpinScreen, wheel)
        .ORVO_FIELD(LuckySpinScreen, delayAfterStop)
        .ORVO_FIELD(LuckySpinScreen, spinButton)
        .ORVO_FIELD(LuckySpinScreen, backButton)
        .ORVO_FIELD(LuckySpinScreen, gemsLabel);
    Core::ClipField(b, "music", &LuckySpinScreen::music);
}

} // namespace Tumblix
