/*
 * Fills small popups with their content and turns button taps into events and results. In
 * OnCreated each popup connects its buttons to its handlers; Show then hands the hide callback to
 * LevelPopup before filling in pictures, texts and effects. A tap ends either in Hide, which
 * carries the popup's result, or in TryLeave followed by an event that moves the game to another
 * screen. The widgets come from authored templates whose fields RegisterFields names, and the
 * helpers skip a reference that resolves to nothing.
 */
#include "game/shell/Popups/SmallPopups.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTypes.h"
#include "game/runtime/Units/UnitTypes.h"
#include "game/shell/Config/GameModeExtension.h"
#include "game/shell/Modes/ModesInfo.h"
#include "game/shell/Rules/FreeSkin.h"
#include "game/shell/Rules/RateUs.h"
#include "game/shell/Skins/Skins.h"

namespace Tumblix {

namespace {

// Taking the handler as a member pointer lets each popup pass its own private click methods, since
// the address is formed inside that popup's OnCreated.
template <class T>
void OnClick(const Orvo::Ref<Orvo::UiButton>& button, T* popup, void (T::*handler)()) {
    if (Orvo::UiButton* b = button.Get())
        b->onClick.Add(Orvo::Delegate<void()>(popup, handler));
}

void SetText(const Orvo::Ref<Orvo::UiLabel>& label, const std::string& text) {
    if (Orvo::UiLabel* l = label.Get())
        l->SetText(text);
}

// A picture not configured yet keeps the template's own.
void SetIcon(const Orvo::Ref<Orvo::UiImage>& image, const std::string& path) {
    if (Orvo::UiImage* i = image.Get(); i && !path.empty())
        i->SetSprite(Orvo::LoadUiSprite(path));
}

void PlayVfx(const Orvo::Ref<Orvo::ParticleSystem>& vfx) {
    if (Orvo::ParticleSystem* p = vfx.Get())
        p->Play(true);
}

} // namespace

// ---- UiNewMode

void UiNewMode::OnCreated() {
    LevelPopup::OnCreated();
    OnClick(playNewModeButton, this, &UiNewMode::PlayClick);
}

// The order matters: the icon is set first because the size below is worked out from the sprite
// the image then holds. Without a modeImage the popup still opens, with neither size nor position
// applied.
void UiNewMode::Show(GameMode mode, Callback onHided) {
    LevelPopup::Show(std::move(onHided));
    Orvo::UiImage* image = modeImage.Get();
    if (!image)
        return;
    SetIcon(modeImage, ModesInfo::GetIcon(mode));
    Orvo::UiRect* rect = image->template GetComponent<Orvo::UiRect>();
    // Size follows the sprite's own rectangle, so icons of different proportions are not
    // stretched: a 200 by 100 sprite with a multiplier of 0.5 gives 100 by 50. If the mode has no
    // icon path, the template's sprite is measured instead.
    if (const std::shared_ptr<Orvo::Sprite>& sprite = image->sprite(); sprite && rect)
        rect->SetSizeDelta(
            {sprite->rect.width * modeSpriteSizeMultiplier, sprite->rect.height * modeSpriteSizeMultiplier});
    for (const ModeInfo& info : modesInfos)
        if (info.mode == mode) {
            // A matching entry counts as found even when the image has no rect to move, so the
            // error below reports missing configuration only.
            if (rect)
                rect->SetAnchoredPosition(info.iconPosition);
            return;
        }
    // Every mode that can be unlocked has an entry; the icon keeps its place otherwise.
    Orvo::Log::Error(
        Orvo::Format("The new-mode popup has no icon position for mode {0}", static_cast<int>(mode)));
}

// ---- UiGemsReward

void UiGemsReward::OnCreated() {
    LevelPopup::OnCreated();
    OnClick(claimButton, this, &UiGemsReward::ClaimClick);
}

// The count goes through GemsCountFormat, so 50 gems read "x50". The sound is the caller's choice,
// while the particles play at every showing.
void UiGemsReward::Show(int gems, const std::string& title, bool shouldPlayAppearClip, Callback onHided) {
    LevelPopup::Show(std::move(onHided));
    SetText(titleLabel, title);
    SetText(rewardText, Orvo::Format(GemsCountFormat, gems));
    PlayVfx(appearVfx);
    if (shouldPlayAppearClip)
        Core::AudioManager::Instance()->PlaySound(appearClip, 1.0f, 0.0f, true);
}

// Credits no gems itself: it only announces the claim, with the popup's own x and y as the event's
// position.
void UiGemsReward::ClaimClick() {
    // A second tap while the popup is fading out stops here; otherwise the event would be raised
    // again for the same reward.
    if (!IsShown() || IsHiding())
        return;
    const Orvo::Vector3 at = transform().position();
    EventGemsAdded::Register(Orvo::Vector2{at.x, at.y});
    Hide(std::any{});
}

// ---- FreeSkinPopup

void FreeSkinPopup::OnCreated() {
    LevelPopup::OnCreated();
    OnClick(closeButton, this, &FreeSkinPopup::CloseClick);
    OnClick(getButton, this, &FreeSkinPopup::GetClick);
}

void FreeSkinPopup::Show(Callback onHided) {
    LevelPopup::Show(std::move(onHided));
    SetIcon(skinIcon, FreeSkin::SkinIcon());
    PlayVfx(appearVfx);
}

// Closing is also a claim, made with false, so the guard has to come before it to keep repeated
// taps from claiming again.
void FreeSkinPopup::CloseClick() {
    if (!IsShown() || IsHiding())
        return;
    FreeSkin::Claim(false);
    Hide(std::any{});
}

void FreeSkinPopup::GetClick() {
    // TryLeave takes the place of the shown and hiding checks here: when it refuses, nothing is
    // claimed and no menu is requested.
    if (!TryLeave())
        return;
    // The claim comes before the menu event, so the customisation screen is requested only after
    // the skin has been taken.
    FreeSkin::Claim(true);
    EventLoadMenu::Register(ScreenRoute::ToCustomization);
}

// ---- SkinRewardPopup

void SkinRewardPopup::OnCreated() {
    LevelPopup::OnCreated();
    OnClick(claimButton, this, &SkinRewardPopup::ClaimClick);
}

void SkinRewardPopup::Show(SkinType skinType, Callback onHided) {
    LevelPopup::Show(std::move(onHided));
    const SkinPurchase* purchase = Skins::GetPurchase(skinType);
    // A skin with no purchase entry yields an empty path, which SetIcon ignores, leaving the
    // template's picture in place.
    SetIcon(icon, purchase ? purchase->icon : std::string());
}

// ---- RateUsPopup

void RateUsPopup::OnCreated() {
    LevelPopup::OnCreated();
    OnClick(rateButton, this, &RateUsPopup::RateClick);
    OnClick(closeButton, this, &RateUsPopup::CloseClick);
}

void RateUsPopup::RateClick() {
    // Keeps a tap during the hide from recording the click and opening the store page twice.
    if (!IsShown() || IsHiding())
        return;
    RateUs::OnRateUsClick();
    Orvo::UrlOpener::Open(RateUs::StoreUrl());
    Hide(Result::Rate);
}

// ---- types

void UiNewMode::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiNewMode>("UiNewMode");
    // Adds the fields shared by these popups to the same builder, before the popup's own.
    UiTweensUnitWithBlurFields(b);
    b.ORVO_FIELD(UiNewMode, playNewModeButton)
        .ORVO_FIELD(UiNewMode, modeImage)
        .ORVO_FIELD(UiNewMode, modeSpriteSizeMultiplier);
    // The icon position per mode, authored flat by the mode's number: "iconPosition.2".
    for (GameMode mode : AllGameModes) {
        const std::string key = "iconPosition." + std::to_string(static_cast<int>(mode));
        // modesInfos is not registered as a field itself; these properties read and write its
        // entries. The lambdas copy mode because they outlive the loop variable.
        b.Property<Orvo::Vector2>(
            key,
            [mode](const UiNewMode& t) {
                for (const UiNewMode::ModeInfo& info : t.modesInfos)
                    if (info.mode == mode)
                        return info.iconPosition;
                // A mode without an entry reads as the zero vector, and reading adds no entry.
                return Orvo::Vector2{};
            },
            [mode](UiNewMode& t, Orvo::Vector2 position) {
                for (UiNewMode::ModeInfo& info : t.modesInfos)
                    if (info.mode == mode) {
                        info.iconPosition = position;
                        return;
                    }
                // Reached only when the mode has no entry yet, so setting the same key twice
                // updates one entry instead of adding a duplicate.
                t.modesInfos.push_back({mode, position});
            });
    }
}

void UiGemsReward::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiGemsReward>("UiGemsReward");
    UiTweensUnitWithBlurFields(b);
    b.ORVO_FIELD(UiGemsReward, claimButton)
        .ORVO_FIELD(UiGemsReward, rewardText)
        .ORVO_FIELD(UiGemsReward, appearVfx)
        .ORVO_FIELD(UiGemsReward, titleLabel);
    Core::ClipField(b, "appearClip", &UiGemsReward::appearClip);
}

void FreeSkinPopup::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<FreeSkinPopup>("FreeSkinPopup");
    UiTweensUnitWithBlurFields(b);
    b.ORVO_FIELD(FreeSkinPopup, closeButton)
        .ORVO_FIELD(FreeSkinPopup, skinIcon)
        .ORVO_FIELD(FreeSkinPopup, getButton)
        .ORVO_FIELD(FreeSkinPopup, appearVfx);
}

void SkinRewardPopup::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<SkinRewardPopup>("SkinRewardPopup");
    UiTweensUnitWithBlurFields(b);
    b.ORVO_FIELD(SkinRewardPopup, icon).ORVO_FIELD(SkinRewardPopup, claimButton);
}

void RateUsPopup::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<RateUsPopup>("RateUsPopup");
    UiTweensUnitWithBlurFields(b);
    b.ORVO_FIELD(RateUsPopup, rateButton).ORVO_FIELD(RateUsPopup, closeButton);
}

} // namespace Tumblix
