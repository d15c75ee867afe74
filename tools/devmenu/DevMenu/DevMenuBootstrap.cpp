#include "tools/devmenu/DevMenu/DevMenuBootstrap.h"

#include "framework/core/Debug/BuildInfo.h"
#include "tools/devmenu/DevMenu/DevMenuManager.h"

namespace Modules::DevMenu {

void InstallDevMenu(BaseDevContent* page, bool open) {
    if (!General::BuildInfo::IsDebugBuild())
        return;
    if (!page) {
        // Lives as long as the process: freed at exit it would leave events that are already gone.
        static BaseDevContent* ownPage = [] {
            auto* p = new BaseDevContent();
            p->AddSeparator("Camera").AddStaticCameraPresetsWidget();
            return p;
        }();
        page = ownPage;
    }
    DevMenuManager::Initialize(*page);
    if (open)
        if (DevCanvas* canvas = DevCanvas::Instance())
            canvas->ShowDevMenuIfHidden();
}

} // namespace Modules::DevMenu
