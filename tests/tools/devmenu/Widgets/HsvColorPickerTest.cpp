// The colour control both developer menus share: its three sliders drive the colour each menu's colour widget
// reports, and a colour set from code moves them without reporting.
#include "tools/devmenu/Widgets/HsvColorPicker.h"

#include "engine/ui/UiSlider.h"
#include "tests/tools/devmenu/UaMenuFixture.h"
#include "tools/devmenu/DevMenu/DevWidgetViews.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"
#include "tools/devmenu/UaMenu/WidgetsConfigStorage.h"

#include <functional>
#include <memory>
#include <vector>

using namespace Modules::UaMenu;
using Modules::UaMenu::Testing::UaMenuFixture;
using Orvo::Color;

namespace {

struct HsvColorPickerTest : UaMenuFixture {
    std::shared_ptr<ColorModel> model = std::make_shared<ColorModel>();

    // The first-generation menu's colour view, built from its template and set up as the menu does.
    HsvColorPicker* DevMenuPicker(std::vector<Color>& reported) {
        Orvo::SceneObject& row = Modules::DevMenu::BuildColorView(canvas->transform());
        auto* view = row.GetComponent<Modules::DevMenu::UIColorWidget>();
        view->Init("Sky", Color::red(), [&reported](Color c) { reported.push_back(c); });
        return view->colorPicker.Get();
    }
    // The UA menu's colour view, made from the template of its model kind.
    HsvColorPicker* UaMenuPicker(std::vector<Color>& reported) {
        model->SetLabel("Sky");
        model->SetValue(Color::red());
        model->onChange = [&reported](Color c) { reported.push_back(c); };
        WidgetView* view = WidgetsConfigStorage::Instance().GetProtoform<ColorModel>()(canvas->transform());
        model->widgetInstance = view;
        view->Init(model.get());
        return static_cast<ColorView*>(view)->colorPicker.Get();
    }
};

void ExpectColor(Color actual, Color expected, const char* menu) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << menu;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << menu;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << menu;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << menu;
}

TEST_F(HsvColorPickerTest, EachMenusColourWidgetReportsTheColourOfItsSliders) {
    struct Case {
        const char* menu;
        std::function<HsvColorPicker*(std::vector<Color>&)> make;
    };
    const Case cases[] = {
        {"developer menu", [this](std::vector<Color>& r) { return DevMenuPicker(r); }},
        {"UA menu", [this](std::vector<Color>& r) { return UaMenuPicker(r); }},
    };
    for (const Case& c : cases) {
        std::vector<Color> reported;
        HsvColorPicker* picker = c.make(reported);
        ASSERT_NE(picker, nullptr) << c.menu;
        ASSERT_TRUE(picker->hue && picker->saturation && picker->brightness) << c.menu;
        EXPECT_TRUE(reported.empty()) << c.menu << ": setting up reports nothing";
        EXPECT_NEAR(picker->brightness->value(), 1, 1e-4f) << c.menu << ": red shown on the sliders";
        EXPECT_NEAR(picker->saturation->value(), 1, 1e-4f) << c.menu;

        picker->hue->SetValue(1.0f / 3.0f);
        ASSERT_EQ(reported.size(), 1u) << c.menu;
        ExpectColor(reported.back(), Color(0, 1, 0, 1), c.menu);
        picker->brightness->SetValue(0.5f);
        ASSERT_EQ(reported.size(), 2u) << c.menu;
        ExpectColor(reported.back(), Color(0, 0.5f, 0, 1), c.menu);

        // Set from code: the sliders follow, nothing is reported.
        picker->SetCurrentColor(Color::blue());
        EXPECT_EQ(reported.size(), 2u) << c.menu;
        EXPECT_NEAR(picker->brightness->value(), 1, 1e-4f) << c.menu;
        ExpectColor(picker->CurrentColor(), Color::blue(), c.menu);
    }
}

} // namespace
