#pragma once

#include "framework/platform/ColorSchemes/ColorScheme.h"
#include "tools/devmenu/UaMenu/WidgetModel.h"

#include <memory>
#include <vector>

namespace Orvo {
class UiButton;
}

namespace Modules::UaMenu {
class ColorModel;
class ColorView;
class DropdownModel;
class DropdownView;
} // namespace Modules::UaMenu

namespace Modules::UaMenu::ColorSchemes {

// Edits copies of the asset's colour schemes; the edits are stored under "color_scheme_model".
class ColorSchemeModel : public WidgetModel {
public:
    ColorSchemeModel() { id = "color_scheme_model"; }
    // The view's working copies; null without a colour-scheme view.
    const std::vector<std::shared_ptr<ColorScheme>>* ColorSchemes() const;
    // Applies stored colours to the working copies (stored schemes, presets and ids the asset lacks are
    // skipped).
    void PopulateData(const Orvo::Json& colorSchemes);
    Orvo::OrderedJson ToJson() const override;
};

class ColorSchemeView : public WidgetView {
public:
    Orvo::Ref<DropdownView> schemesList, presetsList, targetsList, propertiesList;
    Orvo::Ref<ColorView> colorWidget;
    Orvo::Ref<Orvo::UiButton> revertButton;
    bool isInitialized = false;
    std::shared_ptr<ColorScheme> currentScheme;
    std::shared_ptr<ColorSchemePreset> currentPreset;
    std::shared_ptr<Target> currentTarget;
    int currentParameterIndex = 0;
    std::shared_ptr<ColorModel> colorWidgetModel;
    std::shared_ptr<DropdownModel> schemesModel, presetsModel, targetsModel, propertiesModel;
    ColorSchemeModel* colorSchemeModel = nullptr;
    std::vector<std::shared_ptr<ColorScheme>> colorSchemes;

    void Init(WidgetModel* model) override;
    void OnColorSchemeChanged(int index);
    void OnPresetChanged(int index);
    void OnTargetChanged(int index);
    void OnPropertyChanged(int index);
    void OnColorChanged(Orvo::Color color);

private:
    void UpdateColorWidget();
};

void RegisterColorSchemeWidgetTemplate();

} // namespace Modules::UaMenu::ColorSchemes
