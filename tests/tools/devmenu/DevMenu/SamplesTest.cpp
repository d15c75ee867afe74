// The sample pages build on both menus.
#include "tools/devmenu/Samples/Samples.h"
#include "engine/ui/UiLabel.h"
#include "tests/tools/devmenu/UaMenuFixture.h"
#include "tools/devmenu/ColorSchemeEditor/ColorSchemeEditor.h"
#include "tools/devmenu/DevMenu/DevMenuManager.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"

using namespace Modules::UaMenu;
using Modules::UaMenu::Testing::UaMenuFixture;

namespace {

using SamplesTest = UaMenuFixture;

TEST_F(SamplesTest, UaSampleFillsEveryTabAndItsSwitchShowsTheValueGivenBeforeItsOptions) {
    engine.CreateObject("Sample").AddComponent<Samples::TestDevContent>();
    // The frame lets the component start and fill the menu, so the views are looked up after it.
    Step();
    DevContent& menu = Menu();
    SwitchView* sw = nullptr;
    // Views are kept under a common type, so the cast finds the switch; with several, the last
    // would be used.
    for (auto& view : menu.views)
        if (auto* s = dynamic_cast<SwitchView*>(view.Get()))
            sw = s;
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->value->text(), "Option 2");
    // A lower bound, so the sample may gain widgets without breaking the test.
    EXPECT_GE(menu.widgets.size(), 20u);
}

TEST_F(SamplesTest, FirstGenerationSampleShowsTwoColourSchemeWidgetsAfterTheOpacitySlider) {
    // The storage is in place before the component starts. It holds no schemes, but the views must
    // exist all the same.
    Modules::ColorSchemeEditor::ColorSchemeStorage::SetInstance(
        std::make_shared<Modules::ColorSchemeEditor::ColorSchemeStorage>());
    auto& main = engine.CreateObject("Main").AddComponent<Samples::ColorSchemeTestMain>();
    Step();
    ASSERT_NE(main.canvas, nullptr);
    // The opacity slider and the two colour-scheme widgets, which therefore have indices 1 and 2.
    ASSERT_EQ(main.canvas->Widgets.size(), 3u);
    for (int i : {1, 2})
        EXPECT_NE(main.canvas->Widgets[i]->InstantiatedWidget(), nullptr);
    Modules::ColorSchemeEditor::ColorSchemeStorage::SetInstance(nullptr);
}

} // namespace
