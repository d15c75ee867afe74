#pragma once

#include "tools/devmenu/UaMenu/WidgetModel.h"

namespace Modules::DevMenu {
class UICameraUtilsWidget;
}

namespace Modules::UaMenu {

// The UA menu's camera tools. Abstract: a caller adds a model of its own derived kind; the view reads nothing
// from it. Never stored.
class CameraUtilitiesModel : public WidgetModel {
public:
    bool ShouldBeSerialized() const override { return false; }

protected:
    CameraUtilitiesModel() = default;
};

// Lists the scene's cameras, changes the chosen one's size and distance and applies the stored presets; the
// controls are those of the developer menu's camera tools.
class CameraUtilitiesView : public WidgetView {
public:
    Orvo::Ref<DevMenu::UICameraUtilsWidget> tools;
    void Init(WidgetModel* model) override;
};

// The template "CameraUtilsWidget", registered for CameraUtilitiesModel.
void RegisterCameraUtilitiesTemplate();

} // namespace Modules::UaMenu
