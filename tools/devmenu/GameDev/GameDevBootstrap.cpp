#include "tools/devmenu/GameDev/GameDevBootstrap.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/Debug/BuildInfo.h"
#include "tools/devmenu/DevMenu/DevMenuBootstrap.h"
#include "tools/devmenu/DevMenu/DevMenuManager.h"
#include "tools/devmenu/GameDev/DebugPanel.h"
#include "tools/devmenu/GameDev/PhysicsSettingInput.h"
#include "tools/devmenu/GameDev/TumblixDevContent.h"
#include "tools/devmenu/GameDev/UiShowcase.h"

namespace Tumblix::GameDev {

void RegisterGameDevTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    Orvo::TypeRegistry& registry = Orvo::TypeRegistry::Global();
    Level::DebugPanel::RegisterFields(registry);
    PhysicsSettingInput::RegisterFields(registry);
    Showcase::ShowButton::RegisterFields(registry);
    Showcase::UiShowcase::RegisterFields(registry);
    Showcase::ShowcaseScreen::RegisterFields(registry);
}

void InstallGameDevPage(bool open) {
    if (!Modules::General::BuildInfo::IsDebugBuild())
        return;
    // Lives as long as the process: the menu's views call back into it until exit.
    static TumblixDevContent* page = new TumblixDevContent();
    Modules::DevMenu::InstallDevMenu(page, open);
    Level::PlaceDebugPanelInLevelScenes();
    // The page serves every scene of the game, the menu and the levels alike, so its canvas outlives the
    // first scene.
    if (Modules::DevMenu::DevCanvas* canvas = Modules::DevMenu::DevCanvas::Instance())
        canvas->sceneObject().engine().DontDestroyOnLoad(canvas->sceneObject());
}

} // namespace Tumblix::GameDev
