/*
 * Runs the popups for a won, a lost and a paused level: fills in their texts, wires their buttons
 * and lights the earned stars. A button either ends its popup with a result through Hide, or
 * raises EventLoadMenu to leave the level, which TryLeave allows once per Show. In the win popup,
 * Show resets the stars, Showed starts a chain of scheduled tasks that light one star each, and
 * Hide and Close break that chain. The pause popup takes a banner lock when it opens and gives it
 * back in OnAway.
 */
#include "game/shell/Popups/LevelResultPopups.h"

#include "engine/base/Format.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/runtime/Units/UnitTypes.h"
#include "game/shell/Advertising/CustomAdvertisingManager.h"
#include "game/shell/Rules/LuckySpin.h"

#include <cmath>

namespace Tumblix {

namespace {

// An unset button is skipped, so a template may leave it out.
template <class T>
void OnClick(const Orvo::Ref<Orvo::UiButton>& button, T* popup, void (T::*handler)()) {
    if (Orvo::UiButton* b = button.Get())
        b->onClick.Add(Orvo::Delegate<void()>(popup, handler));
}

void SetShown(const Orvo::Ref<Orvo::UiButton>& button, bool shown) {
    if (Orvo::UiButton* b = button.Get())
        b->sceneObject().SetActive(shown);
}

void SetText(const Orvo::Ref<Orvo::UiLabel>& label, const std::string& text) {
    if (Orvo::UiLabel* l = label.Get())
        l->SetText(text);
}

} // namespace

// ---- UiLevelComplete

void UiLevelComplete::OnCreated() {
    LevelPopup::OnCreated();
    OnClick(nextButton, this, &UiLevelComplete::NextClick);
    OnClick(replayButton, this, &UiLevelComplete::ReplayClick);
    OnClick(menuButton, this, &UiLevelComplete::MenuClick);
    // Closing has no result of its own (HideResult knows only the next level and a reload), so it
    // leaves for the main menu just as the menu button does.
    OnClick(closeButton, this, &UiLevelComplete::MenuClick);
    OnClick(luckySpinButton, this, &UiLevelComplete::SpinClick);
}

void UiLevelComplete::Show(Callback onHided, std::function<void()> onShowed, float time,
                           int spendedProjectiles, int earnedStars, int levelIndex, bool isLastLevel) {
    // A star task left from an earlier showing would light stars on top of the state reset below.
    StopStars();
    this->earnedStars = earnedStars;
    this->isLastLevel = isLastLevel;
    this->onShowed = std::move(onShowed);
    litStars = 0;
    // The count, the callback and litStars are set before this call, so Showed finds the values of
    // this showing whenever it comes.
    LevelPopup::Show(std::move(onHided));
    // The title names the level that follows the one just won.
    SetText(levelText, Orvo::Format(LevelFormat, levelIndex + 2));
    for (const Orvo::Ref<Orvo::UiImage>& star : stars)
        if (Orvo::UiImage* image = star.Get())
            image->SetSprite(disabledStar);
    switch (earnedStars) {
    case 3:
        SetText(scoreText, Perfect);
        break;
    case 2:
        SetText(scoreText, GoodJob);
        break;
    case 1:
        SetText(scoreText, NotBad);
        break;
    default:
        break;
    }
    RefreshButtons();
    // Whole seconds, with the fraction cut off rather than rounded: 12.9 gives "12 sec".
    SetText(textTime, std::to_string(static_cast<long long>(std::trunc(time))) + " sec");
    SetText(textSpendedProjectiles, std::to_string(spendedProjectiles) + " spended zubbo");
}

// Shared by Show and Resume, since the lucky spin's availability and count can differ by the time
// a parked popup returns. The next and menu buttons exclude each other: after the last level there
// is no next one to offer.
void UiLevelComplete::RefreshButtons() {
    SetShown(menuButton, isLastLevel);
    SetShown(nextButton, !isLastLevel);
    const bool spinAvailable = LuckySpin::IsAvailableAtLevelComplete();
    // The spin button and the row's scale need both conditions: with a spin available on the last
    // level, the button stays hidden and the scale is 1.
    const bool spinOffered = spinAvailable && !isLastLevel;
    if (Orvo::UiRect* anchor = horizonatalButtonsAnchor.Get()) {
        const float scale = spinOffered ? scaleWithSpinButton : 1.0f;
        anchor->transform().SetLocalScale({scale, scale, 1.0f});
    }
    SetShown(luckySpinButton, spinOffered);
    for (const Orvo::Ref<Orvo::SceneObject>& buffer : buffersForSpinButton)
        if (Orvo::SceneObject* o = buffer.Get())
            o->SetActive(spinAvailable);
    for (const Orvo::Ref<Orvo::SceneObject>& buffer : buffersWithoutSpinButton)
        if (Orvo::SceneObject* o = buffer.Get())
            o->SetActive(!spinAvailable);
    SetText(availableSpinsLabel, std::to_string(LuckySpin::AvailableSpinsCount()));
}

void UiLevelComplete::Showed() {
    LevelPopup::Showed();
    StopStars();
    LightNextStar();
    // Moved out and cleared before the call, so it runs once per Show, and a callback that shows
    // the popup again does not have its new onShowed wiped afterwards.
    std::function<void()> showed = std::move(onShowed);
    onShowed = nullptr;
    if (showed)
        showed();
}

// Schedules one star; the task lights it and calls back here for the next, until toLight is
// reached. With 3 earned stars and 3 slots, three tasks run in turn, and the fourth call finds
// litStars at 3 and ends the chain. The first star waits for starsCooldown too.
void UiLevelComplete::LightNextStar() {
    // Stars beyond the authored slots are not lit: the count comes from the level, the slots from the
    // template.
    const int toLight = std::min<int>(earnedStars, static_cast<int>(stars.size()));
    if (litStars >= toLight) {
        // An empty pointer means no animation is running, which is what IsStarsAnimationRunning
        // reports.
        starsAnimation.reset();
        return;
    }
    Orvo::Ref<UiLevelComplete> self(this);
    starsAnimation = Core::Scheduler::Run(
        [self] {
            // The popup may be gone or its stars stopped by the time the task runs, so both are
            // tested before anything is touched.
            UiLevelComplete* popup = self.Get();
            if (!popup || !popup->starsAnimation)
                return;
            // In range because the task was scheduled only while litStars was below the number of
            // slots.
            Orvo::UiImage* star = popup->stars[static_cast<size_t>(popup->litStars)].Get();
            if (star) {
                // One effect serves all the stars, so it is moved onto the star before it plays.
                if (Orvo::ParticleSystem* vfx = popup->starVfx.Get()) {
                    vfx->transform().SetPosition(star->transform().position());
                    vfx->Play(true);
                }
                star->SetSprite(popup->enabledStar);
            }
            Core::AudioManager::Instance()->PlaySound(popup->starSound, popup->starSoundVolume, 0.0f, true);
            // Counted even when the slot is unset, and before the next call; otherwise the chain
            // would keep coming back to the same slot.
            ++popup->litStars;
            popup->LightNextStar();
        },
        starsCooldown);
}

// Does nothing when no task is pending, so every way out may call it. The reset matters as well as
// the stop: the task treats an empty starsAnimation as cancelled.
void UiLevelComplete::StopStars() {
    if (starsAnimation) {
        Core::Scheduler::Stop(starsAnimation);
        starsAnimation.reset();
    }
}

void UiLevelComplete::Hide(HideResult result) {
    // The same test as in the base, made here as well so that a Hide the base would ignore does
    // not stop the stars.
    if (!IsShown() || IsHiding())
        return;
    LevelPopup::Hide(result);
    StopStars();
}

void UiLevelComplete::Close() {
    LevelPopup::Close();
    StopStars();
}

// Only switches the object off. The popup still counts as shown, and its texts and lit stars stay
// as they are for Resume.
void UiLevelComplete::Pause() {
    sceneObject().SetActive(false);
}

void UiLevelComplete::Resume(Callback onHided) {
    // Replaces the completion directly instead of calling Show, which would turn the stars back to
    // disabled and light them all over again.
    this->onHided = std::move(onHided);
    RefreshButtons();
    sceneObject().SetActive(true);
}

// ---- UiLevelFailed

void UiLevelFailed::OnCreated() {
    LevelPopup::OnCreated();
    OnClick(replayButton, this, &UiLevelFailed::ReplayClick);
    OnClick(mainMenuButton, this, &UiLevelFailed::MenuClick);
}

// ---- UiPause

void UiPause::OnCreated() {
    LevelPopup::OnCreated();
    OnClick(replayButton, this, &UiPause::ReplayClick);
    OnClick(closeButtom, this, &UiPause::CloseClick);
    OnClick(mainMenuButton, this, &UiPause::MenuClick);
}

void UiPause::Show(Callback onHided, bool showReplayButton, const std::string& levelName) {
    // Shown again while open: the lock it holds already stands for this showing too.
    if (!IsShown())
        CustomAdvertisingManager::LockBanner(CustomAdvertisingManager::BANNER_LOCK_REASON_PAUSE_UI);
    SetShown(replayButton, showReplayButton);
    SetText(levelText, Orvo::Format(LevelFormat, levelName));
    LevelPopup::Show(std::move(onHided));
}

// Runs once whether the popup ends by its exit animation or by Close, so the lock is released on
// both ways out.
void UiPause::OnAway() {
    CustomAdvertisingManager::UnlockBanner(CustomAdvertisingManager::BANNER_LOCK_REASON_PAUSE_UI);
}

void UiPause::MenuClick() {
    if (!TryLeave())
        return;
    // Taken before the event, because closing this popup releases the pause lock: the second
    // reason keeps the banner locked across the scene change. This class does not release it.
    CustomAdvertisingManager::LockBanner(CustomAdvertisingManager::BANNER_LOCK_REASON_LEVEL_FINISH);
    EventLoadMenu::Register(ScreenRoute::ToMainMenu);
}

// ---- types

void UiLevelComplete::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiLevelComplete>("UiLevelComplete");
    UiTweensUnitWithBlurFields(b);
    b.ORVO_FIELD(UiLevelComplete, horizonatalButtonsAnchor)
        .ORVO_FIELD(UiLevelComplete, scaleWithSpinButton)
        .ORVO_FIELD(UiLevelComplete, nextButton)
        .ORVO_FIELD(UiLevelComplete, replayButton)
        .ORVO_FIELD(UiLevelComplete, luckySpinButton)
        .ORVO_FIELD(UiLevelComplete, closeButton)
        .ORVO_FIELD(UiLevelComplete, menuButton)
        .ORVO_FIELD(UiLevelComplete, availableSpinsLabel)
        .ORVO_FIELD(UiLevelComplete, levelText)
        .ORVO_FIELD(UiLevelComplete, scoreText)
        .ORVO_FIELD(UiLevelComplete, buffersForSpinButton)
        .ORVO_FIELD(UiLevelComplete, buffersWithoutSpinButton)
        .ORVO_FIELD(UiLevelComplete, stars)
        .ORVO_FIELD(UiLevelComplete, starVfx)
        .Property<std::string>(
            "enabledStar", [](const UiLevelComplete& t) { return t.enabledStarPath; },
            [](UiLevelComplete& t, std::string path) {
                // The path is kept beside the loaded sprite so that the getter can give back the
                // authored text.
                t.enabledStarPath = path;
                t.enabledStar = Orvo::LoadUiSprite(path);
            })
        .Property<std::string>(
            "disabledStar", [](const UiLevelComplete& t) { return t.disabledStarPath; },
            [](UiLevelComplete& t, std::string path) {
                t.disabledStarPath = path;
                t.disabledStar = Orvo::LoadUiSprite(path);
            });
    Core::ClipField(b, "starSound", &UiLevelComplete::starSound);
    b.ORVO_FIELD(UiLevelComplete, starSoundVolume)
        .ORVO_FIELD(UiLevelComplete, starsCooldown)
        .ORVO_FIELD(UiLevelComplete, textTime)
        .ORVO_FIELD(UiLevelComplete, textSpendedProjectiles);
}

void UiLevelFailed::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiLevelFailed>("UiLevelFailed");
    UiTweensUnitWithBlurFields(b);
    b.ORVO_FIELD(UiLevelFailed, replayButton).ORVO_FIELD(UiLevelFailed, mainMenuButton);
}

void UiPause::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiPause>("UiPause");
    UiTweensUnitWithBlurFields(b);
    b.ORVO_FIELD(UiPause, replayButton)
        .ORVO_FIELD(UiPause, closeButtom)
        .ORVO_FIELD(UiPause, mainMenuButton)
        .ORVO_FIELD(UiPause, levelText);
}

} // namespace Tumblix
