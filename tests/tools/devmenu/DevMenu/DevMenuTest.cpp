// The first-generation developer menu: pages described by chaining, their live views, the ways it opens and
// the camera presets.
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiTextField.h"
#include "engine/ui/UiToggle.h"
#include "tests/tools/devmenu/UaMenuFixture.h"
#include "tools/devmenu/CameraPresets/CameraPresets.h"
#include "tools/devmenu/DevMenu/DevMenuManager.h"
#include "tools/devmenu/DevMenu/DevWidgetViews.h"

#include <typeinfo>

using namespace Modules::DevMenu;
using Modules::UaMenu::Testing::UaMenuFixture;

namespace {

struct DevMenuTest : UaMenuFixture {
    // Each test gets an empty preset storage of its own, and the destructor clears the static
    // instance so that saved presets do not reach the next test.
    DevMenuTest() { StaticCameraPresetsStorage::SetInstance(std::make_shared<StaticCameraPresetsStorage>()); }
    ~DevMenuTest() override { StaticCameraPresetsStorage::SetInstance(nullptr); }

    // To be called after DevMenuManager::Initialize, as the tests here do.
    DevCanvas& Canvas() {
        DevCanvas* canvas = DevCanvas::Instance();
        EXPECT_NE(canvas, nullptr);
        return *canvas;
    }
    // A description and its live view are separate objects: the widget holds the scene object made
    // for it, and the view is a component on that object. It can therefore be used only after
    // Initialize has made the views.
    template <class V>
    static V& View(const std::shared_ptr<Widget>& w) {
        return *w->InstantiatedWidget()->GetComponent<V>();
    }
};

TEST_F(DevMenuTest, ChainingDescribesTheWidgetsInOrderAfterTheOpacitySliderAndInitializeMakesTheirViews) {
    // One counter is shared by the four callbacks, so the expected value of 1 below also rules out
    // a call from the button, the tumbler or the integer input.
    int calls = 0;
    BaseDevContent page;
    page.AddButtonWidget("Restart", "GO", [&] { ++calls; })
        .AddTumblerWidget("HUD", true, [&](bool) { ++calls; })
        .AddDropdownWidget(
            "Level", {"A", "B"}, [&](int) { ++calls; }, 1, "levels")
        .AddSeparator("Camera")
        .AddStaticCameraPresetsWidget()
        .AddInputIntWidget("Gems", 5, [&](int) { ++calls; });
    // The slider comes first although this test does not add it: the page begins with its own
    // opacity slider, so the first widget added has index 1.
    const std::vector<const std::type_info*> kinds = {
        &typeid(SliderWidget),   &typeid(ButtonWidget),    &typeid(TumblerWidget),
        &typeid(DropdownWidget), &typeid(SeparatorWidget), &typeid(StaticCameraPresetWidget),
        &typeid(InputIntWidget)};
    // Stops the test on a wrong count, since the loops below use the same index for both lists.
    ASSERT_EQ(page.Widgets.size(), kinds.size());
    // typeid on the dereferenced pointer gives the object's actual class and compares it exactly,
    // so a class derived from the expected one would fail too.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(typeid(*page.Widgets[i]), *kinds[i]) << i;
    EXPECT_EQ(page.Widgets[0]->Label, "Прозрачность меню");
    // The integer 5 is kept as text, as the default of an input field.
    EXPECT_EQ(static_cast<InputIntWidget&>(*page.Widgets[6]).defaultValue, "5");

    DevMenuManager::Initialize(page);
    Step();
    // No callback runs while the page is described or its views made, except the dropdown announcing the
    // selection it starts with.
    EXPECT_EQ(calls, 1);
    Orvo::Transform& parent = *Canvas().devMenu->widgetsParent;
    ASSERT_EQ(parent.childCount(), static_cast<int>(kinds.size()));
    // The order on the page is the order of the children under the parent, which decides how the
    // menu is laid out.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(&parent.GetChild(static_cast<int>(i)).sceneObject(), page.Widgets[i]->InstantiatedWidget())
            << i;
    EXPECT_EQ(View<UIDropdownWidget>(page.Widgets[3]).dropdown->value(), 1);
    // Only a dropdown carries a name to be found by.
    EXPECT_EQ(page.GetWidget<UIDropdownWidget>("levels"), &View<UIDropdownWidget>(page.Widgets[3]));
    // "Restart" is the button's label, and labels are not searched.
    EXPECT_EQ(page.GetWidget<UIButtonWidget>("Restart"), nullptr);

    // The opacity slider sets the backdrop's alpha and keeps its colour.
    Orvo::Color before = Canvas().devMenu->menuOpacityImage->color();
    View<UISliderWidget>(page.Widgets[0]).slider->SetValue(0.5f);
    Orvo::Color after = Canvas().devMenu->menuOpacityImage->color();
    EXPECT_FLOAT_EQ(after.a, 0.5f);
    EXPECT_FLOAT_EQ(after.r, before.r);
}

TEST_F(DevMenuTest, EachViewChangesItsValueAndCallsBack) {
    // The callbacks share one log that is compared once at the end, so an extra call, a missing
    // one or one out of order makes the test fail.
    std::vector<std::string> log;
    BaseDevContent page;
    // Wrapping the lambdas in std::function picks the overload: one passes the index and the
    // option's text, the other the index alone.
    page.AddSwitchWidget("Switch", {"A", "B", "C"}, 0,
                         std::function<void(int, const std::string&)>([&](int i, const std::string& s) {
                             log.push_back("change " + std::to_string(i) + s);
                         }))
        .AddSwitchWidget("Index only", {"A", "B"}, 0, std::function<void(int)>([&](int i) {
                             log.push_back("index " + std::to_string(i));
                         }))
        .AddTumblerWidget("Tumbler", false, [&](bool on) { log.push_back(on ? "on" : "off"); })
        .AddSlider("Slider", 5, 0, 1, [&](float v) { log.push_back("slider " + std::to_string(v)); })
        .AddRadiobuttonsWidget(
            "Radio", {"X", "Y", "Z"}, [&](int i) { log.push_back("radio " + std::to_string(i)); }, 1)
        .AddInputIntWidget("Int", [&](int v) { log.push_back("int " + std::to_string(v)); })
        .AddInputWidget("Text", [&](const std::string& s) { log.push_back("text " + s); })
        .AddButtonWidget("Button", "GO", [&] { log.push_back("click"); });
    DevMenuManager::Initialize(page);
    Step();

    auto& sw = View<UISwitchWidget>(page.Widgets[1]);
    // The switch wraps round at both ends: left from index 0 goes to the last option, "C", and
    // right from there returns to "A".
    sw.leftButton->onClick.Invoke();
    EXPECT_EQ(sw.selectedText->text(), "C");
    sw.rightButton->onClick.Invoke();
    EXPECT_EQ(sw.selectedText->text(), "A");
    View<UISwitchWidget>(page.Widgets[2]).rightButton->onClick.Invoke();

    // The indicators are a pair, and one click has to swap both of them.
    auto& tumbler = View<UITumblerWidget>(page.Widgets[3]);
    EXPECT_FALSE(tumbler.onIndicator->activeSelf());
    tumbler.button->onClick.Invoke();
    EXPECT_TRUE(tumbler.onIndicator->activeSelf());
    EXPECT_FALSE(tumbler.offIndicator->activeSelf());

    auto& slider = View<UISliderWidget>(page.Widgets[4]);
    // The default of 5 lies outside the range of 0 to 1 and is held at 1. The log has no slider
    // entry for this correction.
    EXPECT_FLOAT_EQ(slider.slider->value(), 1) << "kept within the range, silently";
    EXPECT_EQ(slider.sliderValue->text(), "1.0");
    slider.slider->SetValue(0.25f);
    // The label is rounded to one decimal, and 0.25 lies exactly halfway and goes to the even
    // digit, 0.2. The callback still gets the full value, logged as 0.250000.
    EXPECT_EQ(slider.sliderValue->text(), "0.2");

    auto& radio = View<UIRadioButtonsWidget>(page.Widgets[5]);
    ASSERT_EQ(radio.toggles.size(), 3u);
    EXPECT_TRUE(radio.toggles[1]->isOn());
    // Toggle 1 was on and goes off as a result, yet the log gains a single entry, "radio 0", for
    // the toggle that was turned on.
    radio.toggles[0]->SetIsOn(true);

    auto& intInput = View<UIInputWidget>(page.Widgets[6]);
    intInput.inputField->onEndEdit.Invoke("12");
    // Text that is not a number is dropped: the callback stays silent and the value remains 12.
    intInput.inputField->onEndEdit.Invoke("twelve");
    EXPECT_EQ(static_cast<InputIntWidget&>(*page.Widgets[6]).value, 12);
    View<UIInputWidget>(page.Widgets[7]).inputField->onEndEdit.Invoke("hello");
    View<UIButtonWidget>(page.Widgets[8]).button->onClick.Invoke();

    const std::vector<std::string> expected = {"change 2C", "change 0A",       "index 1",
                                               "on",        "slider 0.250000", "radio 0",
                                               "int 12",    "text hello",      "click"};
    EXPECT_EQ(log, expected);
}

TEST_F(DevMenuTest, FourFingersLiftedTogetherOrTheButtonOpenTheMenuAndADragDoesNot) {
    BaseDevContent page;
    DevMenuManager::Initialize(page);
    DevCanvas& canvas = Canvas();
    Step();
    ASSERT_FALSE(canvas.IsMenuShown());
    // Presses the given number of fingers in one frame and lifts the listed ones together in the
    // next. A further frame sends a lift for all of them, including those already up, so that no
    // finger stays down for the next attempt. The last step leaves the menu a frame to react
    // before the caller checks it.
    auto lift = [&](std::vector<int> fingersUpNow, int down) {
        for (int f = 0; f < down; ++f)
            input.PushTouch(10 + f, Orvo::Input::TouchEvent::Down, {100.0f + 50 * f, 300});
        Step();
        for (int f : fingersUpNow)
            input.PushTouch(10 + f, Orvo::Input::TouchEvent::Up, {100.0f + 50 * f, 300});
        Step();
        for (int f = 0; f < down; ++f)
            input.PushTouch(10 + f, Orvo::Input::TouchEvent::Up, {100.0f + 50 * f, 300});
        Step();
        Step();
    };
    lift({0, 1, 2}, 3);
    EXPECT_FALSE(canvas.IsMenuShown());
    lift({0, 1}, 4); // four fingers, lifted in two frames
    EXPECT_FALSE(canvas.IsMenuShown());
    // Five fingers lifted together are refused as well, so the gesture needs exactly four and not
    // at least four.
    lift({0, 1, 2, 3, 4}, 5);
    EXPECT_FALSE(canvas.IsMenuShown());
    lift({0, 1, 2, 3}, 4);
    EXPECT_TRUE(canvas.IsMenuShown());
    // The floating button is hidden while the menu is open.
    EXPECT_FALSE(canvas.buttonDevMenu->sceneObject().activeSelf());
    canvas.devMenu->buttonClose->onClick.Invoke();
    EXPECT_FALSE(canvas.IsMenuShown());

    // Dragging the floating button moves it without opening the menu; a tap opens it.
    Orvo::Vector2 at = CentreOf(canvas.buttonDevMenu->sceneObject());
    Press(at);
    // Two moves come before the release, so the press is seen as a drag and its release does not
    // count as a click.
    MoveTo(at + Orvo::Vector2(-200, 100));
    MoveTo(at + Orvo::Vector2(-300, 150));
    Release(at + Orvo::Vector2(-300, 150));
    EXPECT_FALSE(canvas.IsMenuShown());
    Orvo::Vector2 moved = CentreOf(canvas.buttonDevMenu->sceneObject());
    // The button has followed the pointer over the whole 300 units, so the tap below has to aim at
    // its new place.
    EXPECT_NEAR(moved.x, at.x - 300, 2);
    Click(moved);
    EXPECT_TRUE(canvas.IsMenuShown());
    // The menu is closed first; otherwise the F2 check would pass without the key doing anything.
    canvas.ChangeDevMenuVisibility(false);
    input.PushKey(Orvo::KeyId::F2, true);
    Step();
    EXPECT_TRUE(canvas.IsMenuShown());
}

TEST_F(DevMenuTest, PresetsAreStoredUnderUniqueAliasesListedAndApplied) {
    Orvo::SceneObject& cameraObject = engine.CreateObject("Main Camera");
    Orvo::Camera& camera = cameraObject.AddComponent<Orvo::Camera>();
    // The recorder sits on the camera's own object, and Save stores that camera's state under the
    // text in aliasEditor.
    StaticCameraPresets& recorder = cameraObject.AddComponent<StaticCameraPresets>();
    // A reference to the stored list itself, so the presets saved by the recorder show up here
    // without asking again.
    auto& presets = StaticCameraPresetsStorage::Instance().CameraPresets();

    // Aliases: a number after a taken one, never the name of a stored preset, whatever their order.
    struct Case {
        std::vector<std::string> stored;
        std::string alias, expected;
    };
    // With "Top 1" and "Top" stored, "Top" is taken and so is "Top 1", which makes the result "Top
    // 2". The reversed order must give the same, so one pass that only looks at later entries
    // would not do. An alias that is still free, as in the last case, is returned unchanged.
    for (const Case& c :
         {Case{{}, "", ""}, Case{{"Top"}, "Top", "Top 1"}, Case{{"Top", "Top 1"}, "Top", "Top 2"},
          Case{{"Top 1", "Top"}, "Top", "Top 2"}, Case{{"Side"}, "Top", "Top"}}) {
        presets.clear();
        for (const auto& s : c.stored)
            presets.push_back(CameraPreset{{}, {}, false, 60, s});
        EXPECT_EQ(StaticCameraPresets::MakeUniqueNonEmptyAlias(c.alias), c.expected) << c.alias;
    }

    presets.clear();
    camera.transform().SetPosition({1, 2, 3});
    camera.orthographic = true;
    camera.orthographicSize = 7;
    recorder.aliasEditor = "Wide";
    recorder.Save();
    recorder.aliasEditor = "";
    // The camera is moved back to the origin and to perspective, so that applying the first preset
    // later makes a visible difference.
    camera.transform().SetPosition({0, 0, 0});
    camera.orthographic = false;
    recorder.Save();
    ASSERT_EQ(presets.size(), 2u);
    // The preset saved without an alias is listed by its place counted from one, so the second is
    // "Preset #2".
    EXPECT_EQ(PresetNames(presets), (std::vector<std::string>{"Wide", "Preset #2"}));
    EXPECT_FALSE(ApplyCameraPreset(camera, presets, 2)) << "an index outside the list is refused";
    EXPECT_FALSE(ApplyCameraPreset(camera, presets, -1));
    // The refused calls leave the camera alone; preset 0 would have made it orthographic.
    EXPECT_FALSE(camera.orthographic);

    // The widget: the first preset is the selection as soon as it is listed, so it can be applied at once.
    BaseDevContent page;
    page.AddStaticCameraPresetsWidget();
    DevMenuManager::Initialize(page);
    auto& widget = View<UICameraUtilsWidget>(page.Widgets[1]);
    EXPECT_FALSE(widget.sizeRow->activeSelf()) << "no empty rows before a camera is chosen";
    // Listing the cameras also selects the one found, which is why the rows appear without a
    // further choice.
    widget.enumerateCamerasButton->onClick.Invoke();
    EXPECT_TRUE(widget.sizeRow->activeSelf());
    ASSERT_EQ(widget.cameras.size(), 1u);
    // The camera is in perspective here, so the label does not show the orthographic size of 7 set
    // above.
    EXPECT_EQ(widget.cameraSizeLabel->text(), "60.0");
    widget.cameraDistanceSlider->SetValue(3);
    Orvo::Vector3 forward = camera.transform().forward() * 3;
    EXPECT_NEAR(camera.transform().position().z, forward.z, 1e-4);
    // The slider's value is an offset along the forward axis from where the camera stood, not a
    // step added to its current place, so 0 brings it back to the start.
    widget.cameraDistanceSlider->SetValue(0);
    EXPECT_NEAR(camera.transform().position().z, 0, 1e-4);
    // Nothing was picked in the preset list, so this applies the first one, "Wide": orthographic,
    // size 7, at height 2.
    widget.applyPresetButton->onClick.Invoke();
    EXPECT_TRUE(camera.orthographic);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 7);
    EXPECT_NEAR(camera.transform().position().y, 2, 1e-4);
}

} // namespace
