/*
 * Runs the popups that inform the player or offer something, and the rewarded-video request that
 * two of them share. The request shows a waiting overlay, asks for the video and passes the result
 * through the overlay's completion to the popup that asked. Handlers that charge, grant or start
 * something first test that their popup is shown and not hiding: LevelPopup ignores a second Hide,
 * but not the work done before it. While a request is out, videoRequestOpen keeps the same popup
 * from starting another.
 */
#include "game/shell/Popups/OfferPopups.h"

#include "engine/base/Format.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/runtime/Units/UnitTypes.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Modes/BonusLevelConfig.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Rules/SuperZubboConfig.h"
#include "game/shell/Ui/UiWaiting.h"

namespace Tumblix {

using VideoResult = CustomAdvertisingManager::VideoResult;

namespace {

template <class T>
void OnClick(const Orvo::Ref<Orvo::UiButton>& button, T* popup, void (T::*handler)()) {
    if (Orvo::UiButton* b = button.Get())
        b->onClick.Add(Orvo::Delegate<void()>(popup, handler));
}

template <class T>
void SetShown(const Orvo::Ref<T>& ref, bool shown) {
    if (T* t = ref.Get())
        t->sceneObject().SetActive(shown);
}

// Scene objects are switched directly rather than through an owner. For such a Ref, overload
// resolution prefers this plain function to the template above.
void SetShown(const Orvo::Ref<Orvo::SceneObject>& ref, bool shown) {
    if (Orvo::SceneObject* o = ref.Get())
        o->SetActive(shown);
}

void SetText(const Orvo::Ref<Orvo::UiLabel>& label, const std::string& text) {
    if (Orvo::UiLabel* l = label.Get())
        l->SetText(text);
}

} // namespace

// ---- UiInfoItem, UiInfo

bool Ui::UiInfoItem::SetState(int type) {
    // Looked up with find, since operator[] would add an empty state for an unknown kind and hide
    // the error. On failure the item keeps its previous state and content.
    auto found = states.find(type);
    if (found == states.end()) {
        Orvo::Log::Error(Orvo::Format("The information popup has no state for kind {0}", type));
        return false;
    }
    state = type;
    SetText(titleLabel, found->second.title);
    SetText(textLabel, found->second.text);
    // A state without an icon clears the image, so the icon of the previous state does not stay
    // beside the new text.
    if (Orvo::UiImage* image = iconImage.Get())
        image->SetSprite(found->second.icon.empty() ? nullptr : Orvo::LoadUiSprite(found->second.icon));
    return true;
}

void UiInfo::OnCreated() {
    LevelPopup::OnCreated();
    OnClick(button, this, &UiInfo::ButtonClick);
}

void UiInfo::Show(Type type, Callback onHide) {
    LevelPopup::Show(std::move(onHide));
    if (Ui::UiInfoItem* i = item.Get())
        i->SetState(static_cast<int>(type));
}

// ---- the rewarded-video request

void RequestRewardedVideo(std::function<void(VideoResult)> handle, std::function<void()> onClick) {
    // The one end of every request, with or without an overlay. The two results that mean no video
    // could be had open the information popup first; then the caller's handler gets the result,
    // whatever it is.
    auto finish = [handle](VideoResult r) {
        if (r == VideoResult::NoAds || r == VideoResult::NoInternet)
            if (UiInfo* info = UiInfo::Protoform.Instance())
                info->Show(r == VideoResult::NoAds ? UiInfo::Type::NoAds : UiInfo::Type::NoInternet, nullptr);
        if (handle)
            handle(r);
    };
    Ui::UiWaiting* waiting = Ui::UiWaiting::Protoform.Instance();
    // Without an overlay the request still goes out, and the answer reaches finish directly.
    if (!waiting) {
        CustomAdvertisingManager::ShowVideo(finish, std::move(onClick));
        return;
    }
    // Shown before the video is requested, so that an answer given at once finds an open overlay
    // to hide.
    waiting->Show([finish](std::any r) {
        // The pointer form of any_cast gives null instead of throwing. An overlay that ends with
        // something other than a VideoResult is therefore handled as NoAds.
        const VideoResult* result = std::any_cast<VideoResult>(&r);
        finish(result ? *result : VideoResult::NoAds);
    });
    Orvo::Ref<Ui::UiWaiting> overlay(waiting);
    CustomAdvertisingManager::ShowVideo(
        [overlay](VideoResult r) {
            // The answer only hides the overlay and travels on as its result, so finish is reached
            // through the overlay's completion, not from here.
            if (Ui::UiWaiting* w = overlay.Get())
                w->Hide(std::any(r));
        },
        std::move(onClick));
}

// ---- SuperZubboPopup

void SuperZubboPopup::OnCreated() {
    LevelPopup::OnCreated();
    OnClick(closeButton, this, &SuperZubboPopup::CloseClick);
    OnClick(freeButton, this, &SuperZubboPopup::FreeClick);
    OnClick(getForGemsButton, this, &SuperZubboPopup::GemsClick);
    OnClick(getForVideoButton, this, &SuperZubboPopup::VideoClick);
}

void SuperZubboPopup::Show(Callback onHided) {
    // The lock is taken only when the popup was not already open, since OnAway releases it once
    // for the whole time it is up.
    if (!IsShown())
        CustomAdvertisingManager::LockBanner(CustomAdvertisingManager::BANNER_LOCK_REASON_SUPER_ZUBBO_POPUP);
    LevelPopup::Show(std::move(onHided));
    SetText(gemsPriceLabel, std::to_string(SuperZubboConfig::Price()));
    // Needs both a video to play and the offer's own permission; either one missing hides the
    // button.
    SetShown(videoButtonRoot,
             CustomAdvertisingManager::IsVideoAvailable() && SuperZubboConfig::IsVideoAvailable());
    // Until the tutorial is done the free button is shown without the close button or the default
    // panel; afterwards it is the other way round.
    const bool tutorialDone = SuperZubboConfig::WasSuperZubboTutorialCompleted();
    SetShown(defaultButtonsPanel, tutorialDone);
    SetShown(closeButton, tutorialDone);
    SetShown(freeButton, !tutorialDone);
}

void SuperZubboPopup::OnAway() {
    CustomAdvertisingManager::UnlockBanner(CustomAdvertisingManager::BANNER_LOCK_REASON_SUPER_ZUBBO_POPUP);
}

void SuperZubboPopup::FreeClick() {
    if (!IsShown() || IsHiding())
        return;
    // Stored before the popup hides, so the completion already sees the tutorial as done, and the
    // next Show brings up the default buttons.
    SuperZubboConfig::SetWasSuperZubboTutorialCompleted(true);
    Hide(HideResult::GetForFree);
}

void SuperZubboPopup::GemsClick() {
    // Not once the popup is going: a second press in the same frame must not charge again.
    if (!IsShown() || IsHiding())
        return;
    // With a price of 30 and a balance of 20, nothing is taken and the popup stays open for
    // another choice.
    if (Player::TryRemoveGems(SuperZubboConfig::Price(), GameAnalytics::SpentGemsTarget::SuperZubbo))
        Hide(HideResult::GetForGems);
}

void SuperZubboPopup::VideoClick() {
    if (!IsShown() || IsHiding() || videoRequestOpen)
        return;
    videoRequestOpen = true;
    Orvo::Ref<SuperZubboPopup> self(this);
    RequestRewardedVideo(
        [self](VideoResult r) {
            SuperZubboPopup* popup = self.Get();
            // Cleared on every result, so after a video that was not viewed the player can press
            // again.
            if (popup)
                popup->videoRequestOpen = false;
            if (r == VideoResult::Viewed) {
                // Done even if the popup has gone in the meantime, because the video was watched;
                // only the Hide needs the popup. It comes before the Hide so that the completion
                // finds it done.
                SuperZubboConfig::GetForVideo();
                if (popup)
                    popup->Hide(HideResult::GetForVideo);
            }
            // Sent for every result, not only for a viewed video.
            GameAnalytics::SendVideoEvents(r, "super_zubbo", "super_zubbo");
        },
        [] { GameAnalytics::SendVideoClick("super_zubbo"); });
}

// ---- BonusLevelCompletedPopup

void BonusLevelCompletedPopup::OnCreated() {
    LevelPopup::OnCreated();
    OnClick(mainMenuButton, this, &BonusLevelCompletedPopup::MenuClick);
}

void BonusLevelCompletedPopup::Show(int collectedGemsCount, Callback onHided) {
    LevelPopup::Show(std::move(onHided));
    SetText(collectedGemsLabel, Orvo::Format(GemsCountFormat, collectedGemsCount));
    if (Orvo::ParticleSystem* vfx = appearVfx.Get())
        vfx->Play(true);
}

// ---- BonusLevelLastChancePopup

void BonusLevelLastChancePopup::OnCreated() {
    LevelPopup::OnCreated();
    // Written once, when the popup is created: a later change of the configured number does not
    // reach this label.
    SetText(projectilesLabel,
            Orvo::Format(ProjectilesFormat, BonusLevelConfig::AddedProjectilesForLastChance()));
    OnClick(closeButton, this, &BonusLevelLastChancePopup::CloseClick);
    OnClick(getForVideoButton, this, &BonusLevelLastChancePopup::VideoClick);
}

void BonusLevelLastChancePopup::VideoClick() {
    if (!IsShown() || IsHiding() || videoRequestOpen)
        return;
    videoRequestOpen = true;
    Orvo::Ref<BonusLevelLastChancePopup> self(this);
    RequestRewardedVideo(
        [self](VideoResult r) {
            BonusLevelLastChancePopup* popup = self.Get();
            // Unlike the super zubbo offer, nothing is granted here: a viewed video is reported
            // only as the popup's true result, so without the popup there is nothing left to do.
            if (!popup)
                return;
            popup->videoRequestOpen = false;
            if (r == VideoResult::Viewed)
                popup->Hide(true);
        },
        nullptr);
}

// ---- types

void Ui::UiInfoItem::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<Ui::UiInfoItem>("UiInfoItem");
    b.ORVO_FIELD(Ui::UiInfoItem, titleLabel)
        .ORVO_FIELD(Ui::UiInfoItem, textLabel)
        .ORVO_FIELD(Ui::UiInfoItem, iconImage);
    // One state per kind, authored flat: "NoInternet.title", "NoAds.icon", ...
    using State = Ui::UiInfoItem::InfoTypeStateInfo;
    // Three kinds by three parts give nine string properties, each name joined with a dot.
    for (auto [kind, type] : {std::pair{"NoInternet", UiInfo::Type::NoInternet},
                              std::pair{"SomethingWentWrong", UiInfo::Type::SomethingWentWrong},
                              std::pair{"NoAds", UiInfo::Type::NoAds}})
        for (auto [part, member] : {std::pair{"title", &State::title}, std::pair{"text", &State::text},
                                    std::pair{"icon", &State::icon}}) {
            const int key = static_cast<int>(type);
            b.Property<std::string>(
                std::string(kind) + "." + part,
                [key, member](const Ui::UiInfoItem& t) {
                    auto found = t.states.find(key);
                    return found == t.states.end() ? std::string() : found->second.*member;
                },
                [key, member](Ui::UiInfoItem& t, std::string value) { t.states[key].*member = value; });
        }
}

void UiInfo::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiInfo>("UiInfo");
    UiTweensUnitWithBlurFields(b);
    b.ORVO_FIELD(UiInfo, button).ORVO_FIELD(UiInfo, item).ORVO_FIELD(UiInfo, layout);
}

void SuperZubboPopup::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<SuperZubboPopup>("SuperZubboPopup");
    UiTweensUnitWithBlurFields(b);
    // Any of these may stay unset in the template, because the helpers test each Ref before using
    // it.
    b.ORVO_FIELD(SuperZubboPopup, closeButton)
        .ORVO_FIELD(SuperZubboPopup, getForVideoButton)
        .ORVO_FIELD(SuperZubboPopup, freeButton)
        .ORVO_FIELD(SuperZubboPopup, getForGemsButton)
        .ORVO_FIELD(SuperZubboPopup, gemsPriceLabel)
        .ORVO_FIELD(SuperZubboPopup, defaultButtonsPanel)
        .ORVO_FIELD(SuperZubboPopup, videoButtonRoot);
}

void BonusLevelCompletedPopup::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<BonusLevelCompletedPopup>("BonusLevelCompletedPopup");
    UiTweensUnitWithBlurFields(b);
    b.ORVO_FIELD(BonusLevelCompletedPopup, mainMenuButton)
        .ORVO_FIELD(BonusLevelCompletedPopup, collectedGemsLabel)
        .ORVO_FIELD(BonusLevelCompletedPopup, appearVfx);
}

void BonusLevelLastChancePopup::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<BonusLevelLastChancePopup>("BonusLevelLastChancePopup");
    UiTweensUnitWithBlurFields(b);
    // OnCreated reads these three, so they have to be filled in before it runs; a button set later
    // would get no click handler.
    b.ORVO_FIELD(BonusLevelLastChancePopup, closeButton)
        .ORVO_FIELD(BonusLevelLastChancePopup, getForVideoButton)
        .ORVO_FIELD(BonusLevelLastChancePopup, projectilesLabel);
}

} // namespace Tumblix
