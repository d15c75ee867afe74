/*
 * Gets the menu singleton, turns its persistence on, adds three tabs and places the built-in
 * widgets, the A/B test model and the colour scheme model on them.
 */
#include "tools/devmenu/UaMenu/UaMenuBootstrap.h"

#include "tools/devmenu/ColorSchemes/ColorSchemeWidget.h"
#include "tools/devmenu/UaMenu/AbTestWidget.h"
#include "tools/devmenu/UaMenu/DevContent.h"
#include "tools/devmenu/UaMenu/TabsWidget.h"

namespace Modules::UaMenu {

void InstallUaMenu(int openTab) {
    DevContent* menu = DevContent::Instance();
    if (!menu)
        return;
    DevContent::SetIsSerializationEnabled(true);
    // Without a tabs widget the three indexes below fall back to 0, so every widget is added under
    // index 0 and openTab only opens the menu.
    TabsWidget* tabs = menu->tabs.Get();
    int general = tabs ? tabs->AddTab(TabIcon::Gear) : 0;
    int abTest = tabs ? tabs->AddTab(TabIcon::Flask) : 0;
    int colors = tabs ? tabs->AddTab(TabIcon::Palette) : 0;
    menu->AddTransparencySlider(general);
    menu->AddBuildInfoWidget(general);
    menu->AddSaveLoadButtons(general);
    menu->AddWidget(std::make_shared<AbTestModel>(), abTest);
    menu->AddWidget(std::make_shared<ColorSchemes::ColorSchemeModel>(), colors);
    if (openTab >= 0) {
        menu->SetActive(true);
        if (tabs)
            tabs->SetSelectedTab(openTab);
    }
}

} // namespace Modules::UaMenu
