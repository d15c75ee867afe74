/*
 * Runs the main menu: a row of mode tabs, the side buttons and the lucky spin countdown. OnCreated
 * wires each button to hide the menu with a route naming the next screen, fits the layout to the
 * screen's aspect and clones one tab per mode. Show then brings locks, stars, marks and the spin
 * button up to date, so progress made elsewhere appears the next time the menu is shown. The
 * overload that takes a mode does all this first and then plays the unlock effect on that mode's
 * tab.
 */
#include "game/shell/Screens/UiMainMenu.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TransformTweens.h"
#include "engine/base/Format.h"
#include "engine/render/Screen.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UiTypes.h"
#include "framework/core/Extensions/TimeSpanExtension.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/runtime/Units/UnitTypes.h"
#include "game/shell/Config/GameConfig.h"
#include "game/shell/Modes/ModesInfo.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Rules/DailyRewards.h"
#include "game/shell/Rules/LuckySpin.h"
#include "game/shell/Rules/NewMarks.h"
#include "game/shell/Ui/ShowingAnimator.h"

#include <algorithm>

namespace Tumblix {

namespace {

// Does not clamp t; the caller passes a value already held between 0 and 1.
Orvo::Vector3 Lerp(Orvo::Vector3 a, Orvo::Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// An empty reference is skipped, so callers need not check for objects absent from the layout.
void SetActive(const Orvo::Ref<Orvo::SceneObject>& object, bool value) {
    if (Orvo::SceneObject* o = object.Get())
        o->SetActive(value);
}

} // namespace

// ---- ModeTab

bool ModeTab::IsLocked() const {
    // The hook, when it says yes, opens every mode regardless of progress.
    return !MenuScreenHooks::AreModesUnlocked() && !ModesInfo::IsModeOpen(mode);
}

// Mode is stored first because the title, the icon and Refresh all depend on it. The tab is
// switched on last, once it is filled.
void ModeTab::Init(GameMode gameMode, std::function<void(GameMode)> click) {
    mode = gameMode;
    onClick = std::move(click);
    if (Orvo::UiLabel* t = title.Get())
        t->SetText(ModesInfo::GetTitle(mode));
    // A mode without an icon of its own keeps the authored one.
    if (Orvo::UiImage* i = icon.Get(); i && !ModesInfo::GetIcon(mode).empty()) {
        i->SetSprite(Orvo::LoadUiSprite(ModesInfo::GetIcon(mode)));
        // Comes after the new sprite, since the native size is taken from it.
        i->SetNativeSize();
    }
    if (Orvo::UiButton* b = button.Get()) {
        // Calling Init again must replace the handler and not add a second one.
        b->onClick.Clear();
        Orvo::Ref<ModeTab> self(this);
        b->onClick.Add([self] {
            // Reads the tab's mode and callback at the moment of the click, and does nothing if
            // the tab is gone.
            if (ModeTab* tab = self.Get(); tab && tab->onClick)
                tab->onClick(tab->mode);
        });
    }
    Refresh();
    sceneObject().SetActive(true);
}

// The label has two meanings: a locked tab shows the player's earned stars against the number the
// mode requires, an open one shows the stars won in that mode. Call it again whenever progress may
// have changed, since the lock is not watched.
void ModeTab::Refresh() {
    const bool locked = IsLocked();
    if (Core::UiToggleItem* item = toggleItem.Get())
        item->SetState(locked ? Core::ActivityState::Deactivated : Core::ActivityState::Activated);
    if (Orvo::UiLabel* stars = starsLabel.Get())
        stars->SetText(
            locked ? Orvo::Format(FormatLockMode, Player::GetEarnedStars(), ModesInfo::GetRequiredStars(mode))
                   : std::to_string(Player::GetModeStars(mode)));
}

void ModeTab::PlayUnlockEffect() {
    StartRoutine(UnlockEffect());
}

// Replays the change from locked to open while touches are off. Input comes back only at the last
// line, so an early return added in between would leave the game without touch.
Orvo::Routine ModeTab::UnlockEffect() {
    Core::InputTouch::SetEnable(false);
    // Show has already refreshed the tab as open, so the locked look is put back for the length of
    // the start delay.
    if (Core::UiToggleItem* item = toggleItem.Get())
        item->SetState(Core::ActivityState::Deactivated);
    co_await Orvo::AwaitSeconds(startEffectDelay);
    Core::AudioManager::Instance()->PlaySound(unlockSound, 1.0f);
    if (Core::UiToggleItem* item = toggleItem.Get())
        item->SetState(Core::ActivityState::Activated);
    if (Orvo::UiImage* i = icon.Get()) {
        Orvo::Transform& t = i->transform();
        // The authored scale must be read before it is set to zero, as it is the size the icon
        // grows back to.
        const Orvo::Vector3 scale = t.localScale();
        t.SetLocalScale({0, 0, 0});
        Orvo::TweenScale(t, scale, scaleDuration)
            .SetEase(scaleCurve)
            .SetTimeScale(GameConfig::GuiTimeScale());
    }
    // Counts from the start of the scaling, not its end, so touches return before the icon is full
    // size if this delay is shorter than scaleDuration.
    co_await Orvo::AwaitSeconds(unlockTouchDelay);
    Core::InputTouch::SetEnable(true);
}

void ModeTab::SetScale(Orvo::Vector3 scale) {
    if (Orvo::UiRect* root = scalingRoot.Get())
        root->transform().SetLocalScale(scale);
}

// ---- LuckySpinMenuButton

void LuckySpinMenuButton::Init() {
    // Asked once, so that the look, the text and the countdown below all agree.
    const bool available = LuckySpin::IsAvailable();
    if (Core::UiToggleItem* item = toggleItem.Get())
        item->SetState(available ? Core::ActivityState::Activated : Core::ActivityState::Deactivated);
    if (Orvo::UiLabel* timer = timerText.Get())
        timer->SetText(available ? SpinButtonText
                                 : TimeSpanExtension::ToHHMMSS(LuckySpin::GetUnlockTimeSpan()));
    if (Orvo::UiLabel* spins = availableSpinsLabel.Get()) {
        const int count = LuckySpin::AvailableSpinsCount();
        spins->SetText(std::to_string(count));
        // No spins to count, no badge: the count's backing (its parent) goes with it.
        Orvo::Transform* badge = spins->transform().parent();
        spins->sceneObject().SetActive(count > 0);
        // When the label sits directly under the button, its parent is the button itself, and
        // switching that off would hide the whole button along with the count.
        if (badge && badge != &transform() && badge != &spins->transform())
            badge->sceneObject().SetActive(count > 0);
    }
    // The countdown runs only while no spin is available; otherwise Update returns at once.
    counting = !available;
    sinceTick = 0.0f;
}

// Refreshes the countdown about once a second, on unscaled time so that the game's time scale does
// not slow it.
void LuckySpinMenuButton::Update() {
    if (!counting)
        return;
    sinceTick += Orvo::Time::unscaledDeltaTime();
    if (sinceTick < 1.0f)
        return;
    // Takes off one second instead of resetting to zero, so the remainder carries over: 1.02
    // leaves 0.02 and the ticks do not drift.
    sinceTick -= 1.0f;
    if (LuckySpin::IsAvailable()) {
        // The wait is over: Init switches to the available look and clears counting, which ends
        // the ticking.
        Init();
        return;
    }
    if (Orvo::UiLabel* timer = timerText.Get())
        timer->SetText(TimeSpanExtension::ToHHMMSS(LuckySpin::GetUnlockTimeSpan()));
}

// ---- UiMainMenu

void UiMainMenu::OnCreated() {
    OnceUnit::OnCreated();
    Orvo::Ref<UiMainMenu> self(this);
    // Builds a click handler for a route. The menu is looked up through a reference on each click,
    // so a handler that outlives it does nothing.
    auto route = [self](ScreenRoute r) {
        return [self, r] {
            if (UiMainMenu* menu = self.Get())
                menu->HideWith(r);
        };
    };
    if (Orvo::UiButton* b = settingsButton.Get())
        b->onClick.Add(route(ScreenRoute::ToSettings));
    if (Orvo::UiButton* b = dailyRewardButton.Get())
        b->onClick.Add([self] {
            // A refusal leaves the menu open; this check is why the button does not use route like
            // the others.
            if (MenuScreenHooks::RefuseWithoutInternet())
                return;
            if (UiMainMenu* menu = self.Get())
                menu->HideWith(ScreenRoute::ToDailyReward);
        });
    if (Orvo::UiButton* b = customizeButton.Get())
        b->onClick.Add(route(ScreenRoute::ToCustomization));
    if (LuckySpinMenuButton* spin = luckySpinButton.Get(); spin && spin->Button())
        spin->Button()->onClick.Add(route(ScreenRoute::ToLuckySpin));

    if (Orvo::UiLinearLayout* l = layout.Get())
        layoutTransform = l->template GetComponent<Orvo::UiRect>();

    const float aspect = Orvo::Screen::aspect();
    // Gives 0 at or below the minimum aspect, 1 at or above the maximum and 0.5 halfway. At 0.5,
    // spacings of 20 and 40 would give 30. The same t sets the element scale and the spacing, so
    // they change together.
    const float t = std::clamp(
        (aspect - MinInterfaceScaleAspect) / (MaxInterfaceScaleAspect - MinInterfaceScaleAspect), 0.0f, 1.0f);
    const Orvo::Vector3 elementScale =
        Lerp(minInterfaceScale.layoutElementsScale, maxInterfaceScale.layoutElementsScale, t);
    if (Orvo::UiRect* panel = leftPanel.Get())
        panel->transform().SetLocalScale(elementScale);
    if (Orvo::UiLinearLayout* l = layout.Get())
        l->spacing = minInterfaceScale.spacing + (maxInterfaceScale.spacing - minInterfaceScale.spacing) * t;
    // Gradients appear only on screens narrower than the range the scales cover, where t is
    // already held at 0.
    for (const auto& gradient : gradients)
        SetActive(gradient, aspect < MinInterfaceScaleAspect);

    ModeTab* protoform = modeTabsProtoform.Get();
    Orvo::UiRect* parent = layoutTransform.Get();
    // Leaves the menu without tabs; the buttons wired above still work.
    if (!protoform || !parent)
        return;
    // The protoform serves only as a source for copies and must not show up as a tab itself.
    protoform->sceneObject().SetActive(false);
    const std::vector<GameMode> modes = ModesInfo::GetModes();
    for (size_t i = 0; i < modes.size(); ++i) {
        Orvo::SceneObject& copy = Orvo::Instantiate(protoform->sceneObject(), &parent->transform());
        ModeTab* tab = copy.GetComponent<ModeTab>();
        if (!tab)
            continue;
        tab->Init(modes[i], [self](GameMode mode) {
            if (UiMainMenu* menu = self.Get())
                menu->HideWith(ScreenRoute::ToMode, mode);
        });
        // Tabs appear one after another: the third, with i = 2, waits firstAppearDelay plus twice
        // appearDelay.
        if (auto* showing = copy.GetComponent<Ui::ShowingAnimator>())
            showing->SetDelay(firstAppearDelay + appearDelay * static_cast<float>(i));
        // Tabs take the same scale as the left panel, so both sides of the menu match.
        tab->SetScale(elementScale);
        modeTabs.emplace_back(tab);
    }
}

void UiMainMenu::Show(Callback onHided) {
    OnceUnit::Show(std::move(onHided));
    // Restarts the countdown from the current state, as a spin may have been used or become
    // available since the last showing.
    if (LuckySpinMenuButton* spin = luckySpinButton.Get())
        spin->Init();
    Showed();
    for (const auto& tab : modeTabs)
        if (ModeTab* t = tab.Get())
            t->Refresh();
    // The first tab's play button bounces for as long as Ricochet is not open, and stops at the
    // first showing after it opens.
    if (!modeTabs.empty())
        if (ModeTab* first = modeTabs.front().Get(); first && first->ButtonPlayAnimator())
            first->ButtonPlayAnimator()->SetBool(PlayButtonBounceKey,
                                                 !ModesInfo::IsModeOpen(GameMode::Ricochet));
    const int notSeen = NewMarks::NotSeenCount();
    SetActive(newSkinMark, notSeen > 0);
    if (Orvo::UiLabel* count = newSkinsCountLabel.Get())
        count->SetText(std::to_string(notSeen));
    SetActive(dailyRewardAvailableNotification, DailyRewards::HasAvailableReward());
}

// The plain Show must run first: it refreshes all tabs as they now stand, and the effect then
// takes its tab back to the locked look. If no tab has this mode, the result is the ordinary menu.
void UiMainMenu::Show(GameMode unlockedMode, Callback onHided) {
    Show(std::move(onHided));
    for (const auto& ref : modeTabs) {
        ModeTab* tab = ref.Get();
        if (!tab || tab->Mode() != unlockedMode)
            continue;
        tab->PlayUnlockEffect();
        if (Orvo::UiRect* rect = layoutTransform.Get()) {
            const Orvo::UiRect* tabRect = tab->GetComponent<Orvo::UiRect>();
            Orvo::Vector2 p = rect->anchoredPosition();
            // Moves the row by the opposite of the tab's own offset to bring that tab into view: a
            // tab at x = 640 puts the row at -640. The height is kept, and so is the row's place
            // when the tab has no rect.
            p.x = tabRect ? -tabRect->anchoredPosition().x : p.x;
            rect->SetAnchoredPosition(p);
        }
        break;
    }
}

void ModeTab::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<ModeTab>("ModeTab");
    b.ORVO_FIELD(ModeTab, title)
        .ORVO_FIELD(ModeTab, icon)
        .ORVO_FIELD(ModeTab, starsLabel)
        .ORVO_FIELD(ModeTab, button)
        .ORVO_FIELD(ModeTab, toggleItem)
        .ORVO_FIELD(ModeTab, buttonPlayAnimator)
        .ORVO_FIELD(ModeTab, scalingRoot)
        .ORVO_FIELD(ModeTab, startEffectDelay)
        .ORVO_FIELD(ModeTab, unlockTouchDelay)
        .ORVO_FIELD(ModeTab, scaleCurve)
        .ORVO_FIELD(ModeTab, scaleDuration);
    // The sound is a clip and is registered by a helper of its own instead of the field macro.
    Core::ClipField(b, "unlockSound", &ModeTab::unlockSound);
}

// The counting flag and the tick timer are not listed because Init sets both.
void LuckySpinMenuButton::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<LuckySpinMenuButton>("LuckySpinMenuButton")
        .ORVO_FIELD(LuckySpinMenuButton, button)
        .ORVO_FIELD(LuckySpinMenuButton, toggleItem)
        .ORVO_FIELD(LuckySpinMenuButton, timerText)
        .ORVO_FIELD(LuckySpinMenuButton, availableSpinsLabel);
}

void UiMainMenu::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiMainMenu>("UiMainMenu");
    Core::UiUnitFields(b);
    b.ORVO_FIELD(UiMainMenu, gemsLabel)
        .ORVO_FIELD(UiMainMenu, settingsButton)
        .ORVO_FIELD(UiMainMenu, dailyRewardButton)
        .ORVO_FIELD(UiMainMenu, dailyRewardAvailableNotification)
        .ORVO_FIELD(UiMainMenu, customizeButton)
        .ORVO_FIELD(UiMainMenu, luckySpinButton)
        .ORVO_FIELD(UiMainMenu, newSkinMark)
        .ORVO_FIELD(UiMainMenu, newSkinsCountLabel)
        .ORVO_FIELD(UiMainMenu, modeTabsProtoform)
        .ORVO_FIELD(UiMainMenu, layout)
        .ORVO_FIELD(UiMainMenu, leftPanel)
        .ORVO_FIELD(UiMainMenu, gradients)
        .ORVO_FIELD(UiMainMenu, firstAppearDelay)
        .ORVO_FIELD(UiMainMenu, appearDelay);
    // The two interface scales, authored flat.
    for (auto [name, scale] : {std::pair{"minInterfaceScale", &UiMainMenu::minInterfaceScale},
                               std::pair{"maxInterfaceScale", &UiMainMenu::maxInterfaceScale}}) {
        // The pointer to member lets one getter and setter pair serve both scales. The two passes
        // register four properties, with names such as "minInterfaceScale.spacing"; authored data
        // is matched by these names, so they must stay as they are.
        b.template Property<Orvo::Vector3>(
            std::string(name) + ".layoutElementsScale",
            [scale](const UiMainMenu& m) { return (m.*scale).layoutElementsScale; },
            [scale](UiMainMenu& m, Orvo::Vector3 v) { (m.*scale).layoutElementsScale = v; });
        b.template Property<float>(
            std::string(name) + ".spacing", [scale](const UiMainMenu& m) { return (m.*scale).spacing; },
            [scale](UiMainMenu& m, float v) { (m.*scale).spacing = v; });
    }
}

} // namespace Tumblix
