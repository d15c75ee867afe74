#include "app/DevTools.h"

#include "engine/debuggui/DebugGuiSystem.h"
#include "framework/core/Debug/BuildInfo.h"
#include "tools/devmenu/GameDev/GameDevBootstrap.h"
#include "tools/devmenu/UaMenu/UaMenuBootstrap.h"

#include <cstdlib>

namespace Tumblix::App::DevTools {

void RegisterTypes() {
    Tumblix::GameDev::RegisterGameDevTypes();
}

std::unique_ptr<Orvo::IFrameSystem> CreateGui(Orvo::Input& input, bool headless) {
    // With a window, and headless only while the build runs as a development one (a headless run that is
    // not has no developer tools to show, so it builds no GUI at all).
    if (headless && !Modules::General::BuildInfo::IsDebugBuild())
        return nullptr;
    return std::make_unique<Orvo::DebugGuiSystem>(&input);
}

const char* FirstScene() {
    // TUMBLIX_SCREEN_SHOWCASE=1 opens the screen showcase in place of the first scene.
    if (std::getenv("TUMBLIX_SCREEN_SHOWCASE") && Modules::General::BuildInfo::IsDebugBuild())
        return Tumblix::GameDev::ShowcaseScenePath;
    return nullptr;
}

void Install() {
    // TUMBLIX_OPEN_UA_MENU=N opens the UA menu at start on tab N, for screenshots.
    const char* openTab = std::getenv("TUMBLIX_OPEN_UA_MENU");
    Modules::UaMenu::InstallUaMenu(openTab ? std::atoi(openTab) - 1 : -1);
    // The first-generation developer menu with the game's page; TUMBLIX_OPEN_DEV_MENU=1 opens it.
    Tumblix::GameDev::InstallGameDevPage(std::getenv("TUMBLIX_OPEN_DEV_MENU") != nullptr);
}

} // namespace Tumblix::App::DevTools
