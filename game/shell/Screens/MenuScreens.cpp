#include "game/shell/Screens/MenuScreens.h"

#include "engine/platform/InternetReachability.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Units/UnitTypes.h"
#include "game/shell/Screens/UiMainMenu.h"
#include "game/shell/Screens/UiSettings.h"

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
    return Current().areModesUnlocked && Current().areModesUnlocked();
}

bool MenuScreenHooks::RefuseWithoutInternet() {
    if (Orvo::InternetReachability::Current() != Orvo::NetworkReachability::NotReachable)
        return false;
    ShowInfo("NoInternet");
    return true;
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
}

} // namespace Tumblix
