#pragma once

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/runtime/Events/GlobalEvent.h"
#include "game/shell/Advertising/CustomAdvertisingManager.h"
#include "game/shell/Config/ResourceAsset.h"
#include "game/shell/Popups/LevelPopup.h"

#include <any>
#include <functional>
#include <map>
#include <string>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

namespace Ui {

// The message of the information popup: one authored state per kind, each naming its title, text and
// picture; SetState shows one of them.
class UiInfoItem : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    struct InfoTypeStateInfo {
        std::string title;
        std::string text;
        std::string icon; // sprite path
    };

    Orvo::Ref<Orvo::UiLabel> titleLabel, textLabel;
    Orvo::Ref<Orvo::UiImage> iconImage;
    std::map<int, InfoTypeStateInfo> states;

    // False (and the item left as it was) for a kind with no authored state.
    bool SetState(int type);
    int State() const { return state; }

private:
    int state = -1;
};

} // namespace Ui

// Reports a failed request (no connection, no advert) over whatever is open.
class UiInfo : public LevelPopup<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    enum class Type : std::int32_t { NoInternet = 0, SomethingWentWrong = 1, NoAds = 3 };

    Orvo::Ref<Orvo::UiButton> button;
    Orvo::Ref<Ui::UiInfoItem> item;
    Orvo::Ref<Orvo::UiRect> layout;
    static inline ResourceScenePiece<UiInfo> Protoform{"UiInfo"};

    void Show(Type type, Callback onHide);

protected:
    void OnCreated() override;

private:
    using LevelPopup::Show;
    void ButtonClick() { Hide(std::any{}); }
};

// The rewarded-video request of an offer: the waiting overlay while the advert runs, the information popup
// for a missing connection or advert, and `handle` with the result once the overlay has faded out.
void RequestRewardedVideo(std::function<void(CustomAdvertisingManager::VideoResult)> handle,
                          std::function<void()> onClick);

enum class SuperZubboPopupHideResult : std::int32_t {
    Closed = 0,
    GetForVideo = 1,
    GetForGems = 2,
    GetForFree = 3
};

// Offers the super-figure booster when the shots have run out: free the first time, then for a video or gems.
class SuperZubboPopup : public LevelPopup<SuperZubboPopupHideResult> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    using HideResult = SuperZubboPopupHideResult;

    Orvo::Ref<Orvo::UiButton> closeButton, getForVideoButton, freeButton, getForGemsButton;
    Orvo::Ref<Orvo::UiLabel> gemsPriceLabel;
    Orvo::Ref<Orvo::SceneObject> defaultButtonsPanel, videoButtonRoot;
    static inline ResourceScenePiece<SuperZubboPopup> Protoform{"SuperZubboPopup"};

    void Show(Callback onHided) override;

protected:
    void OnCreated() override;
    void OnAway() override;

private:
    void CloseClick() { Hide(HideResult::Closed); }
    void FreeClick();
    void GemsClick();
    void VideoClick();
    bool videoRequestOpen = false;
};

// Closes a bonus level with the gems collected in it; the way out is EventBack.
class BonusLevelCompletedPopup : public LevelPopup<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* GemsCountFormat = "x{0}";
    struct EventBack : Core::GlobalEvent<EventBack> {};

    Orvo::Ref<Orvo::UiButton> mainMenuButton;
    Orvo::Ref<Orvo::UiLabel> collectedGemsLabel;
    Orvo::Ref<Orvo::ParticleSystem> appearVfx;
    static inline ResourceScenePiece<BonusLevelCompletedPopup> Protoform{"BonusLevelCompletedPopup"};

    void Show(int collectedGemsCount, Callback onHided);

protected:
    void OnCreated() override;

private:
    using LevelPopup::Show;
    void MenuClick() {
        if (TryLeave())
            EventBack::Register();
    }
};

// Extra shots on a bonus level for a rewarded video: true when watched, false when declined.
class BonusLevelLastChancePopup : public LevelPopup<bool> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr const char* ProjectilesFormat = "+{0}";

    Orvo::Ref<Orvo::UiButton> closeButton, getForVideoButton;
    Orvo::Ref<Orvo::UiLabel> projectilesLabel;
    static inline ResourceScenePiece<BonusLevelLastChancePopup> Protoform{"BonusLevelLastChancePopup"};

protected:
    void OnCreated() override;

private:
    void CloseClick() { Hide(false); }
    void VideoClick();
    bool videoRequestOpen = false;
};

} // namespace Tumblix
