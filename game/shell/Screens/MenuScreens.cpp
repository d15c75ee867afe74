#include "game/shell/Screens/MenuScreens.h"

#include "engine/platform/NetworkAvailability.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/level/Dev/TumblixDevContent.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Units/UnitTypes.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Screens/DailyRewardScreens.h"
#include "game/shell/Screens/LuckySpinScreen.h"
#include "game/shell/Screens/UiMainMenu.h"
#include "game/shell/Screens/UiSettings.h"
#include "game/shell/Ui/UiWaiting.h"

#include <any>

// A day cell's table of looks: [{"state": 0, "actions": [{"ref": ...}, ...]}, ...].
template <>
struct Orvo::FieldCodec<std::vector<Tumblix::DailyRewardStateInfo>> {
    using Actions = std::vector<Ref<Core::PropertyAction>>;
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
        std::vector<Tumblix::DailyRewardStateInfo> result(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            result[i].state = static_cast<Tumblix::DailyRewardState>(json[i].value("state", 0));
            if (json[i].contains("actions"))
                FieldCodec<Actions>::Read(result[i].actions, json[i]["actions"], context);
        }
        value = std::move(result);
    }
};

namespace Tumblix {

MenuScreenHooks& MenuScreenHooks::Current() {
    static MenuScreenHooks hooks;
    return hooks;
}

void MenuScreenHooks::ShowInfo(const std::string& infoType) {
    if (Current().showInfo)
        Current().showInfo(infoType);
}

bool MenuScreenHooks::AreModesUnlocked() {
    return TumblixDevContent::AreModesUnlocked ||
           (Current().areModesUnlocked && Current().areModesUnlocked());
}

bool MenuScreenHooks::RefuseWithoutInternet() {
    if (Orvo::NetworkAvailability::Current() != Orvo::NetworkReachability::NotReachable)
        return false;
    ShowInfo("NoInternet");
    return true;
}

void MenuScreenHooks::ShowRewardedVideo(const std::string& placement,
                                        std::function<void(CustomAdvertisingManager::VideoResult)> onResult) {
    using Result = CustomAdvertisingManager::VideoResult;
    auto onClick = [placement] { GameAnalytics::SendVideoClick(placement); };
    Ui::UiWaiting* waiting = Ui::UiWaiting::Protoform.Instance();
    if (!waiting) {
        if (Current().showVideo)
            Current().showVideo(std::move(onResult), onClick);
        else
            onResult(Result::NoAds);
        return;
    }
    waiting->Show([onResult](std::any r) {
        const Result* result = std::any_cast<Result>(&r);
        onResult(result ? *result : Result::NoAds);
    });
    Orvo::Ref<Ui::UiWaiting> overlay(waiting);
    auto hide = [overlay](Result r) {
        if (Ui::UiWaiting* w = overlay.Get())
            w->Hide(r);
    };
    if (Current().showVideo)
        Current().showVideo(hide, onClick);
    else
        hide(Result::NoAds);
}

void RegisterMenuScreenTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    Orvo::TypeRegistry& r = Orvo::TypeRegistry::Global();
    {
        auto b = r.Register<ModeTab>("ModeTab");
        b.Field("title", &ModeTab::title)
            .Field("icon", &ModeTab::icon)
            .Field("starsLabel", &ModeTab::starsLabel)
            .Field("button", &ModeTab::button)
            .Field("toggleItem", &ModeTab::toggleItem)
            .Field("buttonPlayAnimator", &ModeTab::buttonPlayAnimator)
            .Field("scalingRoot", &ModeTab::scalingRoot)
            .Field("startEffectDelay", &ModeTab::startEffectDelay)
            .Field("unlockTouchDelay", &ModeTab::unlockTouchDelay)
            .Field("scaleCurve", &ModeTab::scaleCurve)
            .Field("scaleDuration", &ModeTab::scaleDuration);
        Core::ClipField(b, "unlockSound", &ModeTab::unlockSound);
    }
    r.Register<LuckySpinMenuButton>("LuckySpinMenuButton")
        .Field("button", &LuckySpinMenuButton::button)
        .Field("toggleItem", &LuckySpinMenuButton::toggleItem)
        .Field("timerText", &LuckySpinMenuButton::timerText)
        .Field("availableSpinsLabel", &LuckySpinMenuButton::availableSpinsLabel);
    {
        auto b = r.Register<UiMainMenu>("UiMainMenu");
        Core::UiUnitFields(b);
        b.Field("gemsLabel", &UiMainMenu::gemsLabel)
            .Field("settingsButton", &UiMainMenu::settingsButton)
            .Field("dailyRewardButton", &UiMainMenu::dailyRewardButton)
            .Field("dailyRewardAvailableNotification", &UiMainMenu::dailyRewardAvailableNotification)
            .Field("customizeButton", &UiMainMenu::customizeButton)
            .Field("luckySpinButton", &UiMainMenu::luckySpinButton)
            .Field("newSkinMark", &UiMainMenu::newSkinMark)
            .Field("newSkinsCountLabel", &UiMainMenu::newSkinsCountLabel)
            .Field("modeTabsProtoform", &UiMainMenu::modeTabsProtoform)
            .Field("layout", &UiMainMenu::layout)
            .Field("leftPanel", &UiMainMenu::leftPanel)
            .Field("gradients", &UiMainMenu::gradients)
            .Field("firstAppearDelay", &UiMainMenu::firstAppearDelay)
            .Field("appearDelay", &UiMainMenu::appearDelay);
        // The two interface scales, authored flat.
        for (auto [name, scale] : {std::pair{"minInterfaceScale", &UiMainMenu::minInterfaceScale},
                                   std::pair{"maxInterfaceScale", &UiMainMenu::maxInterfaceScale}}) {
            b.template Property<Orvo::Vector3>(
                std::string(name) + ".layoutElementsScale",
                [scale](const UiMainMenu& m) { return (m.*scale).layoutElementsScale; },
                [scale](UiMainMenu& m, Orvo::Vector3 v) { (m.*scale).layoutElementsScale = v; });
            b.template Property<float>(
                std::string(name) + ".spacing", [scale](const UiMainMenu& m) { return (m.*scale).spacing; },
                [scale](UiMainMenu& m, float v) { (m.*scale).spacing = v; });
        }
    }
    r.Register<UiSettingsModule>("UiSettingsModule")
        .Field("soundButton", &UiSettingsModule::soundButton)
        .Field("musicButton", &UiSettingsModule::musicButton)
        .Field("vibrationButton", &UiSettingsModule::vibrationButton)
        .Field("notificationsButton", &UiSettingsModule::notificationsButton);
    {
        auto b = r.Register<UiSettings>("UiSettings");
        Core::UiUnitFields(b);
        b.Field("gemsLabel", &UiSettings::gemsLabel)
            .Field("closeButton", &UiSettings::closeButton)
            .Field("termsAndPrivacyButton", &UiSettings::termsAndPrivacyButton);
    }
    r.Register<DailyRewardStateItem>("DailyRewardStateItem").Field("states", &DailyRewardStateItem::states);
    r.Register<RewardPreview>("RewardPreview")
        .Field("gemsPreview", &RewardPreview::gemsPreview)
        .Field("skinPreview", &RewardPreview::skinPreview)
        .Field("skinImage", &RewardPreview::skinImage)
        .Field("gemsCountLabel", &RewardPreview::gemsCountLabel);
    r.Register<UiDailyRewardCell>("UiDailyRewardCell")
        .Field("textDay", &UiDailyRewardCell::textDay)
        .Field("preview", &UiDailyRewardCell::preview)
        .Field("buttonTake", &UiDailyRewardCell::buttonTake)
        .Field("index", &UiDailyRewardCell::index);
    {
        auto b = r.Register<UiDailyReward>("UiDailyReward");
        UiTweensUnitWithBlurFields(b);
        b.Field("titleLabel", &UiDailyReward::titleLabel)
            .Field("gemsLayout", &UiDailyReward::gemsLayout)
            .Field("gemsCountLabel", &UiDailyReward::gemsCountLabel)
            .Field("takeX2Button", &UiDailyReward::takeX2Button)
            .Field("takeGemsButton", &UiDailyReward::takeGemsButton)
            .Field("takeGemsButtonImage", &UiDailyReward::takeGemsButtonImage)
            .Field("takeButtonAppearDelay", &UiDailyReward::takeButtonAppearDelay)
            .Field("takeButtonAppearDuration", &UiDailyReward::takeButtonAppearDuration)
            .Field("skinLayout", &UiDailyReward::skinLayout)
            .Field("skinPreviewImage", &UiDailyReward::skinPreviewImage)
            .Field("getSkinButton", &UiDailyReward::getSkinButton);
    }
    {
        auto b = r.Register<UiCalendar>("UiCalendar");
        Core::UiUnitFields(b);
        b.Field("close", &UiCalendar::close)
            .Field("gemsLabel", &UiCalendar::gemsLabel)
            .Field("content", &UiCalendar::content)
            .Field("dailyRewards", &UiCalendar::dailyRewards);
    }
    {
        auto b = r.Register<Slot>("Slot");
        b.Field("icon", &Slot::icon)
            .Field("back", &Slot::back)
            .Field("gemsLayout", &Slot::gemsLayout)
            .Field("gemsCountText", &Slot::gemsCountText)
            .Field("levelIcon", &Slot::levelIcon)
            .Field("levelBack", &Slot::levelBack);
        // The three piles, authored flat as "bigPileInfo.sprite" and so on.
        for (auto [name, pile] : {std::pair{"bigPileInfo", &Slot::bigPileInfo},
                                  std::pair{"mediumPileInfo", &Slot::mediumPileInfo},
                                  std::pair{"smallPileInfo", &Slot::smallPileInfo}}) {
            b.template Property<std::string>(
                std::string(name) + ".sprite", [pile](const Slot& s) { return (s.*pile).sprite; },
                [pile](Slot& s, std::string v) { (s.*pile).sprite = std::move(v); });
            b.template Property<Orvo::Color>(
                std::string(name) + ".back", [pile](const Slot& s) { return (s.*pile).back; },
                [pile](Slot& s, Orvo::Color v) { (s.*pile).back = v; });
        }
    }
    {
        auto b = r.Register<Wheel>("LuckySpinWheel");
        b.Field("slots", &Wheel::slots)
            .Field("spinDuration", &Wheel::spinDuration)
            .Field("spinCurve", &Wheel::spinCurve)
            .Field("turnsCount", &Wheel::turnsCount);
        Core::ClipField(b, "spinStopSound", &Wheel::spinStopSound);
        Core::ClipField(b, "jackPotSound", &Wheel::jackPotSound);
    }
    {
        auto b = r.Register<LuckySpinScreen>("LuckySpinScreen");
        Core::UiUnitFields(b);
        b.Field("wheel", &LuckySpinScreen::wheel)
            .Field("delayAfterStop", &LuckySpinScreen::delayAfterStop)
            .Field("spinButton", &LuckySpinScreen::spinButton)
            .Field("backButton", &LuckySpinScreen::backButton)
            .Field("gemsLabel", &LuckySpinScreen::gemsLabel);
        Core::ClipField(b, "music", &LuckySpinScreen::music);
    }
}

} // namespace Tumblix
