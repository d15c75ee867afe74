/*
 * Demonstration behaviours for the developer menus, each acting on its own. The largest fills the
 * shared DevContent menu with sample widgets: it turns stored values on, adds the tabs, and then
 * switches the default tab index between batches of widgets, whose handlers only log what they
 * receive. The small ones drive their own transform from Start and Update, or turn a pointer drag
 * into a panel anchor. The last builds a first-generation canvas, keeps ownership of it and hands
 * it to DevMenuManager.
 */
#include "tools/devmenu/Samples/Samples.h"

#include "engine/base/Log.h"
#include "engine/math/Color.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRect.h"
#include "tools/devmenu/ColorSchemes/ColorSchemeWidget.h"
#include "tools/devmenu/DevMenu/DevMenuManager.h"
#include "tools/devmenu/UaMenu/AbTestWidget.h"
#include "tools/devmenu/UaMenu/DevContent.h"
#include "tools/devmenu/UaMenu/TabsWidget.h"

#include <cmath>
#include <numbers>
#include <sstream>

namespace Modules::UaMenu::Samples {

using Orvo::Color;
using Orvo::Log;

namespace {

// Stream output drops trailing zeros: 125.5f gives "125.5", where std::to_string would give
// "125.500000".
template <class T>
std::string Text(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Channels are printed as stored, so {0, 0, 1, 1} becomes "RGBA(0, 0, 1, 1)".
std::string ColorText(Color c) {
    return "RGBA(" + Text(c.r) + ", " + Text(c.g) + ", " + Text(c.b) + ", " + Text(c.a) + ")";
}

template <class T>
std::shared_ptr<T> Labelled(const std::string& label) {
    auto m = std::make_shared<T>();
    m->SetLabel(label);
    return m;
}

} // namespace

void TestDevContent::Start() {
    // Comes before any widget is added: this call reads the data file, and DevContent applies a
    // stored entry to a widget at the moment it is added, only while serialization is on.
    DevContent::SetIsSerializationEnabled(true);
    DevContent* menu = DevContent::Instance();
    if (!menu)
        return;
    if (TabsWidget* tabs = menu->tabs.Get())
        for (TabIcon icon : {TabIcon::Gear, TabIcon::Dice, TabIcon::Flask, TabIcon::Wrench})
            tabs->AddTab(icon);
    menu->SetDefaultTabIndex(0);
    menu->AddTransparencySlider(0);
    menu->AddWidget(std::make_shared<AbTestModel>(), 0);
    menu->AddWidget(std::make_shared<ColorSchemes::ColorSchemeModel>(), 0);

    // Widgets added below pass -1, which DevContent::TabContainer replaces with the default index,
    // so this call decides where they land. Moving an AddWidget call across one of these switches
    // moves the widget to another tab.
    menu->SetDefaultTabIndex(1);
    auto separator = [menu](const char* text) {
        auto s = std::make_shared<SeparatorModel>();
        s->SetLabel(text);
        menu->AddWidget(s, -1);
    };
    separator("FIRST TAB");
    colorModel = Labelled<ColorModel>("My Color");
    // Set before onChange is attached, so the starting colour is not logged as a change. The other
    // samples keep the same order.
    colorModel->SetValue({0, 0, 1, 1});
    colorModel->onChange = [](Color c) { Log::Info("Color: " + ColorText(c)); };
    menu->AddWidget(colorModel, -1);
    auto button = std::make_shared<ButtonModel>();
    button->SetLabel("Some Button");
    button->SetButton("Click Me");
    button->onClick = [] { Log::Info("Button click"); };
    menu->AddWidget(button, -1);
    auto dropdown = Labelled<DropdownModel>("My Dropdown");
    dropdown->SetOptions({"Option1", "Option2", "Option3"});
    dropdown->onChange = [](int i, const std::string& s) {
        Log::Info("Dropdown Field " + std::to_string(i) + ": " + s);
    };
    menu->AddWidget(dropdown, -1);
    // Replaces the options of a dropdown that is already in the menu, going from three entries to
    // four.
    dropdown->SetOptions({"New Option 1", "New option 2", "New Option 3", "New Option 4"});
    separator("SECOND TAB");

    menu->SetDefaultTabIndex(2);
    auto floatInput = Labelled<FloatInputModel>("Some Float");
    floatInput->SetValue(125.5f);
    floatInput->SetPlaceholder("37.5");
    floatInput->onChange = [](float v) { Log::Info("Float field " + Text(v)); };
    menu->AddWidget(floatInput, -1);
    auto intInput = Labelled<IntInputModel>("Some Int");
    intInput->SetValue(12);
    intInput->SetPlaceholder("33");
    intInput->onChange = [](int v) { Log::Info("Int field " + std::to_string(v)); };
    menu->AddWidget(intInput, -1);
    auto textInput = Labelled<InputModel>("Some Text");
    textInput->SetValue("Default");
    textInput->SetPlaceholder("Enter text...");
    textInput->onChange = [](std::string s) { Log::Info("Field " + s); };
    menu->AddWidget(textInput, -1);
    const std::vector<std::string> four = {"Option 1", "Option 2", "OPT3", "Foooooooooo"};
    auto radio = Labelled<RadioModel>("Some Radio");
    radio->SetValue(1);
    radio->SetOptions(four);
    radio->onChange = [](int i) { Log::Info("Radio Field " + std::to_string(i)); };
    menu->AddWidget(radio, -1);

    menu->SetDefaultTabIndex(1);
    separator("SECOND DIVIDER");
    auto slider = Labelled<SliderModel>("Some Slider");
    slider->SetMin(12);
    slider->SetMax(25);
    slider->SetValue(1);
    slider->onChange = [](float v) { Log::Info("Slider Field " + Text(v)); };
    menu->AddWidget(slider, -1);
    // The value comes before the options: the switch shows option 1 once added.
    auto sw = Labelled<SwitchModel>("Some Switch");
    sw->SetValue(1);
    sw->SetOptions(four);
    sw->onChange = [](int i, const std::string& s) {
        Log::Info("Switch Field " + std::to_string(i) + ": " + s);
    };
    menu->AddWidget(sw, -1);
    auto tumbler = Labelled<TumblerModel>("Some Tumbler");
    tumbler->SetValue(false);
    tumbler->onChange = [](bool on) { Log::Info(std::string("Tumbler Field ") + (on ? "True" : "False")); };
    menu->AddWidget(tumbler, -1);

    menu->SetDefaultTabIndex(3);
    auto v2 = Labelled<Vector2Model>("Vector 2");
    v2->SetValue({0, -1});
    v2->onChange = [](Orvo::Vector2 v) { Log::Info("Vector2 Field (" + Text(v.x) + ", " + Text(v.y) + ")"); };
    menu->AddWidget(v2, -1);
    auto v3 = Labelled<Vector3Model>("Vector 3");
    v3->SetValue({1, 0, 0});
    v3->onChange = [](Orvo::Vector3 v) {
        Log::Info("Vector3 Field (" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")");
    };
    menu->AddWidget(v3, -1);
    auto transform = Labelled<TransformModel>("Transformation");
    transform->SetTransform(objectToTransform.Get());
    transform->onChange = [] { Log::Info("Transform Changed"); };
    menu->AddWidget(transform, -1);

    // Tab 4 does not exist: these fall back to the default tab.
    menu->SetDefaultTabIndex(4);
    auto group = std::make_shared<WidgetGroupModel>();
    group->SetLabel("Test Group");
    // The group joins the menu before it has content; the widgets that follow are added to the
    // group itself and not to the menu.
    menu->AddWidget(group, -1);
    auto groupInput = Labelled<InputModel>("Input in group");
    groupInput->SetValue("I'm value");
    group->AddWidget(groupInput);
    auto selector = Labelled<DropdownModel>("Selector");
    selector->SetOptions({"Opt 1", "Opt 2", "Opt 3"});
    group->AddWidget(selector);
    auto groupColor = Labelled<ColorModel>("Color in group");
    groupColor->SetDefaultColor({0, 0, 1, 1});
    group->AddWidget(groupColor);
    auto nullableInput = Labelled<InputModel>("Nullable input");
    nullableInput->SetValue("Some default value");
    NullableWidget<InputModel> input("Nullable input", false, nullableInput, nullptr, 4);
    auto nullable = Labelled<ColorModel>("Nullable color");
    nullable->SetDefaultColor({0, 1, 1, 1});
    nullable->SetIsCollapsed(false);
    // Built in place inside the optional member. The callback reads that same member through this,
    // so it tests that the optional holds a value before asking for the widget, and logs "null"
    // when either step fails.
    nullableColor.emplace(
        "Nullable color", true, nullable,
        [this] {
            std::shared_ptr<ColorModel> c;
            if (nullableColor && nullableColor->TryGetWidget(c))
                Log::Info("Nullable color: " + ColorText(c->Value()));
            else
                Log::Info("Nullable color: null");
        },
        4);
}

// The first jump happens at once; without it the object would keep its scene position until the
// first delay has passed.
void TrailMover::Start() {
    Jump();
}

void TrailMover::Update() {
    waited += Orvo::Time::deltaTime();
    if (waited >= delay) {
        // Time beyond the delay is dropped, not carried over. With a delay of 0.8 and frames of
        // 0.3 s, the sum reaches 0.9 on the third frame and the next jump comes at 1.8 s, not 1.6
        // s. There is at most one jump per frame.
        waited = 0;
        Jump();
    }
}

// The square root spreads points evenly over the disc's area; a plain random distance would crowd
// them at the centre. With radius 1.2, a draw of 0.25 gives 1.2 * 0.5 = 0.6, so a quarter of the
// points fall within half the radius, which is a quarter of the area. An angle draw of 0.25 then
// puts the point at about (0, 0.6, 0).
void TrailMover::Jump() {
    std::uniform_real_distribution<float> unit(0, 1);
    float angle = unit(random) * 2 * std::numbers::pi_v<float>;
    float distance = radius * std::sqrt(unit(random));
    transform().SetPosition({distance * std::cos(angle), distance * std::sin(angle), 0});
}

// Scaling by the frame time keeps the turn rate independent of the frame rate: 90 degrees per
// second over a 0.02 s frame turns 1.8 degrees.
void Rotator::Update() {
    transform().Rotate(speed * Orvo::Time::deltaTime());
}

void AnchorResizeHandle::Awake() {
    ownRectTransform = sceneObject().GetComponent<Orvo::UiRect>();
}

void AnchorResizeHandle::OnDrag(const Orvo::UiPointerEvent& e) {
    // The handle does nothing without a panel, and the height test keeps the division below from
    // dividing by zero.
    Orvo::UiRect* rect = RectTransform.Get();
    if (!rect || Orvo::Screen::height() <= 0)
        return;
    Orvo::Vector2 anchor = rect->anchorMin();
    // Taken from the pointer's absolute position, so nothing accumulates between events: y = 270
    // on a screen 1080 high gives an anchor of 0.25. The x anchor is written back unchanged.
    anchor.y = e.position.y / static_cast<float>(Orvo::Screen::height());
    rect->SetAnchorMin(anchor);
}

void ColorSchemeTestMain::Start() {
    canvas = std::make_unique<TestCanvas>();
    // The TestCanvas constructor has already added one colour-scheme widget, so the canvas reaches
    // the manager with two. It is passed by reference, which is why the member keeps owning it
    // after Start.
    canvas->AddColorSchemeWidget();
    DevMenu::DevMenuManager::Initialize(*canvas);
}

} // namespace Modules::UaMenu::Samples
