/*
 * Wraps the developer menu's camera tools as a UA menu widget: the template builds them, and Init
 * starts them without using the model.
 */
#include "tools/devmenu/UaMenu/CameraUtilitiesWidget.h"

#include "engine/scene/SceneObject.h"
#include "tools/devmenu/CameraPresets/CameraPresets.h"
#include "tools/devmenu/UaMenu/WidgetsConfigStorage.h"

namespace Modules::UaMenu {

void CameraUtilitiesView::Init(WidgetModel*) {
    if (DevMenu::UICameraUtilsWidget* t = tools.Get())
        t->Init();
}

void RegisterCameraUtilitiesTemplate() {
    WidgetsConfigStorage::RegisterTemplate("CameraUtilsWidget", [](Orvo::Transform& parent) -> WidgetView* {
        Orvo::SceneObject& root = DevMenu::BuildCameraUtilsView(parent);
        CameraUtilitiesView& view = root.AddComponent<CameraUtilitiesView>();
        // The tools sit on the same root object as the view, and Init tolerates their absence.
        view.tools = root.GetComponent<DevMenu::UICameraUtilsWidget>();
        return &view;
    });
}

} // namespace Modules::UaMenu
