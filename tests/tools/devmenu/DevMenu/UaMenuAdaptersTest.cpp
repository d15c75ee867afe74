// The UA menu's pieces that lean on the developer menu: the first-version adapter and the camera tools.
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSlider.h"
#include "tests/tools/devmenu/UaMenuFixture.h"
#include "tools/devmenu/CameraPresets/CameraPresets.h"
#include "tools/devmenu/UaMenu/CameraUtilitiesWidget.h"
#include "tools/devmenu/UaMenu/V1Bridge.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"

using namespace Modules::UaMenu;
using Modules::DevMenu::CameraPreset;
using Modules::DevMenu::StaticCameraPresetsStorage;
using Modules::UaMenu::Testing::UaMenuFixture;

namespace {

using UaMenuAdaptersTest = UaMenuFixture;

// Checks two parts of the UA menu through the views a user would touch. A page built on V1Bridge
// must end up with models whose views already exist, and each move of a view must reach the page's
// own callback, which writes a line to the log. The camera test installs a preset storage as the
// static instance, adds the widget, then presses its buttons and moves its sliders and reads the
// result from the cameras. The storage has to be in place before the widget is added and is taken
// out again at the end.
struct OldPage : V1Bridge {
    std::vector<std::string> log;
    std::shared_ptr<SliderModel> slider;
    std::shared_ptr<DropdownModel> radio, sw;
    OldPage() {
        slider = AddSlider("Speed", 5, 0, 10,
                           [this](float v) { log.push_back("slider " + std::to_string(int(v))); });
        radio = AddRadiobuttonsWidget(
            "Mode", {"A", "B", "C"}, [this](int i) { log.push_back("radio " + std::to_string(i)); }, 2);
        // The explicit std::function type makes the callback take the option's text, so index 0 is
        // logged as "switch Red" while the radio group logs a bare index.
        sw = AddSwitchWidget("Skin", {"Red", "Blue"}, 1,
                             std::function<void(const std::string&)>(
                                 [this](const std::string& s) { log.push_back("switch " + s); }));
        // The presets widget gives back null here, so an old page that keeps the result has to
        // cope with a null pointer.
        EXPECT_EQ(AddStaticCameraPresetsWidget(), nullptr);
    }
};

TEST_F(UaMenuAdaptersTest, FirstVersionPagesBecomeUaModelsWithTheirInitialValuesAndNoCallbackAtCreation) {
    OldPage page;
    // A frame runs before the log is checked, so a callback put off to the next frame would be
    // caught as well.
    Step();
    EXPECT_TRUE(page.log.empty());
    ASSERT_NE(page.slider, nullptr);
    EXPECT_FLOAT_EQ(page.slider->Value(), 5);
    ASSERT_NE(dynamic_cast<DropdownView*>(page.radio->widgetInstance.Get()), nullptr)
        << "a radio group is a dropdown";
    auto* switchView = dynamic_cast<DropdownView*>(page.sw->widgetInstance.Get());
    ASSERT_NE(switchView, nullptr);
    EXPECT_EQ(switchView->dropdown->value(), 1);

    dynamic_cast<SliderView*>(page.slider->widgetInstance.Get())->slider->SetValue(7);
    dynamic_cast<DropdownView*>(page.radio->widgetInstance.Get())->dropdown->SetValue(0);
    switchView->dropdown->SetValue(0);
    // The whole log is compared, so a callback raised twice or out of order fails too. The
    // slider's 7.0 is cut to an int before it is logged.
    EXPECT_EQ(page.log, (std::vector<std::string>{"slider 7", "radio 0", "switch Red"}));
}

// Adds nothing of its own: it shows that a model derived from CameraUtilitiesModel still gets a
// CameraUtilitiesView.
struct StoreVideoCamera : CameraUtilitiesModel {};

TEST_F(UaMenuAdaptersTest, CameraToolsListCamerasMoveAlongTheViewAndApplyTheFirstPreset) {
    auto storage = std::make_shared<StaticCameraPresetsStorage>();
    storage->cameraPresets = {CameraPreset{{0, 5, 0}, {90, 0, 0}, true, 4, "Top"},
                              CameraPreset{{}, {}, false, 30, ""}, CameraPreset{{}, {}, false, 40, ""}};
    StaticCameraPresetsStorage::SetInstance(storage);
    std::shared_ptr<CameraUtilitiesModel> model = std::make_shared<StoreVideoCamera>();
    Menu().AddWidget(model, 0);
    // The cast is to a reference, so a view of another type throws here instead of giving a null
    // to follow.
    auto& view = dynamic_cast<CameraUtilitiesView&>(*model->widgetInstance.Get());
    auto& tools = *view.tools;
    EXPECT_FALSE(tools.applyPresetButton->sceneObject().activeSelf());
    // A preset without a name is listed by its place counted from one: index 2 reads "Preset #3".
    EXPECT_EQ(tools.presetsDropdown->options()[2], "Preset #3");

    // No camera: the camera list is hidden and the rest stays hidden.
    tools.enumerateCamerasButton->onClick.Invoke();
    EXPECT_FALSE(tools.cameraDropdown->sceneObject().activeSelf());
    EXPECT_FALSE(tools.cameraSizeSlider->sceneObject().activeSelf());

    Orvo::Camera& a = engine.CreateObject("A").AddComponent<Orvo::Camera>();
    Orvo::Camera& b = engine.CreateObject("B").AddComponent<Orvo::Camera>();
    b.fieldOfView = 45;
    tools.enumerateCamerasButton->onClick.Invoke();
    EXPECT_EQ(tools.cameraDropdown->options(), (std::vector<std::string>{"A", "B"}));
    // Listing selects the first camera by itself: A's untouched field of view is shown, not B's
    // 45.
    EXPECT_EQ(tools.cameraSizeLabel->text(), "60.0");
    tools.cameraDistanceSlider->SetValue(5);
    tools.cameraDistanceSlider->SetValue(2);
    EXPECT_NEAR((a.transform().position() - a.transform().forward() * 2).z, 0, 1e-4) << "2 in front, not 7";

    tools.cameraDropdown->SetValue(1);
    EXPECT_EQ(tools.cameraSizeLabel->text(), "45.0");
    // The distance belongs to the camera picked last, so the 2 left from A must not carry over to
    // B.
    EXPECT_FLOAT_EQ(tools.cameraDistanceSlider->value(), 0);
    tools.cameraSizeSlider->SetValue(50);
    EXPECT_FLOAT_EQ(b.fieldOfView, 50);

    // The shown first preset applies without touching the list.
    tools.applyPresetButton->onClick.Invoke();
    // B is selected, so it takes the preset "Top": orthographic, size 4, height 5, turned 90
    // degrees about x.
    EXPECT_TRUE(b.orthographic);
    EXPECT_FLOAT_EQ(b.orthographicSize, 4);
    EXPECT_NEAR(b.transform().position().y, 5, 1e-4);
    EXPECT_NEAR(b.transform().eulerAngles().x, 90, 1e-2);
    StaticCameraPresetsStorage::SetInstance(nullptr);
}

} // namespace
