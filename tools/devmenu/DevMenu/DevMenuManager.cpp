/*
 * Builds the developer menu's canvas in code and fills its panel with one view per widget record.
 * DevMenuManager::Initialize asks DevCanvas::Instance for the live canvas, which is built on
 * demand, and passes each record to the DevMenu method for its kind. That method makes the view
 * from a template, gives it the record's data and callbacks, and stores the view's object in the
 * record. DevCanvas joins the floating button, the close button and the page's static events to
 * the panel, and ChangeDevMenuVisibility is where panel and button swap. Templates and
 * widgetsParent must be set before records are added.
 */
#include "tools/devmenu/DevMenu/DevMenuManager.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollView.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/Singletons/SingletonEngine.h"
#include "tools/devmenu/CameraPresets/CameraPresets.h"
#include "tools/devmenu/ColorSchemeEditor/ColorSchemeEditor.h"
#include "tools/devmenu/DevMenu/DevWidgetViews.h"
#include "tools/devmenu/Widgets/UiKit.h"

#include <stdexcept>

namespace Modules::DevMenu {

using namespace Orvo;
namespace UiKit = UaMenu::UiKit;

MulticastDelegate<>& DevMenuSettings::OnOutlineColorChanged() {
    // Created on the first call, so code that subscribes during static initialisation in another
    // source file still finds a constructed event.
    static MulticastDelegate<> event;
    return event;
}

// ---- floating button

void DraggableButton::Awake() {
    // Remembered because OnButtonVisibility overwrites the image's colour with a transparent one
    // and needs this value to restore it.
    if (UiImage* i = Image())
        imageStartColor = i->color();
    if (!button)
        button = sceneObject().GetComponent<UiButton>();
    Connect(true);
}

UiImage* DraggableButton::Image() {
    if (!image)
        image = sceneObject().GetComponent<UiImage>();
    return image.Get();
}

void DraggableButton::Connect(bool connected) {
    UiButton* b = button.Get();
    // The flag keeps the handler from being added twice. It also makes repeated calls cheap:
    // OnDrag asks to disconnect on each drag event, and just the first one does anything.
    if (!b || connected == clickConnected)
        return;
    if (connected)
        b->onClick += {this, &DraggableButton::Click};
    else
        b->onClick -= {this, &DraggableButton::Click};
    clickConnected = connected;
}

void DraggableButton::OnDrag(const UiPointerEvent& e) {
    if (UiRect* rect = sceneObject().GetComponent<UiRect>())
        rect->transform().SetPosition({e.position.x, e.position.y, rect->transform().position().z});
    // With the handler removed, a click raised by the release at the end of the drag goes nowhere.
    // This relies on that click coming before OnEndDrag, which connects the handler again.
    Connect(false);
}

void DraggableButton::OnEndDrag(const UiPointerEvent&) {
    Connect(true);
}

// ---- panel

void DevMenu::ConnectClose() {
    UiButton* close = buttonClose.Get();
    if (!close || closeConnected)
        return;
    // The lambda cannot be named again for removal, so OnDestroy clears the button's whole onClick
    // list, including handlers added by other code.
    close->onClick += [this] { OnClose.Invoke(); };
    closeConnected = true;
}

void DevMenu::OnDestroy() {
    if (UiButton* close = buttonClose.Get())
        close->onClick.Clear();
}

void DevMenu::SetOpacity(float value) {
    if (UiImage* image = menuOpacityImage.Get()) {
        Color c = image->color();
        c.a = value;
        image->SetColor(c);
    }
}

SceneObject* DevMenu::Make(const Protoform& protoform, Widget& /*widget*/) {
    // A null result makes the calling Add method skip its record quietly: no view is made and the
    // record is given no object.
    if (!protoform || !widgetsParent)
        return nullptr;
    SceneObject& view = protoform(*widgetsParent);
    return &view;
}

void DevMenu::AddButton(ButtonWidget& w) {
    // The other Add methods follow this pattern: make the view, Init it from the record, then hand
    // the object to the record. The template must put the matching view component on the very
    // object it returns, because the result of GetComponent is used directly.
    if (SceneObject* o = Make(buttonWidgetProtoform, w)) {
        o->GetComponent<UIButtonWidget>()->Init(w.Label, w.Text, w.OnClick);
        w.SetInstantiatedWidget(o);
    }
}

void DevMenu::AddColor(ColorWidget& w) {
    if (SceneObject* o = Make(colorWidgetProtoform, w)) {
        o->GetComponent<UIColorWidget>()->Init(w.Label, w.CurrentColor, w.OnChange);
        w.SetInstantiatedWidget(o);
    }
}

void DevMenu::AddInputField(InputWidget& w) {
    if (SceneObject* o = Make(inputWidgetProtoform, w)) {
        // The fallback setter keeps a pointer to the record, so the record must stay alive and at
        // the same address for as long as the view can call it.
        InputWidget* record = &w;
        std::function<void(const std::string&)> setValue = w.SetValue;
        if (!setValue)
            setValue = [record](const std::string& s) { record->DefaultChangeValue(s); };
        o->GetComponent<UIInputWidget>()->Init(w.Label, w.defaultValue, setValue);
        w.SetInstantiatedWidget(o);
    }
}

void DevMenu::AddSwitcher(SwitchWidget& w) {
    if (SceneObject* o = Make(switchWidgetProtoform, w)) {
        o->GetComponent<UISwitchWidget>()->Init(w.Label, w.Items, w.CurrentIndex, w.OnValueChange,
                                                w.OnIndexChange, w.OnChange);
        w.SetInstantiatedWidget(o);
    }
}

void DevMenu::AddTumbler(TumblerWidget& w) {
    if (SceneObject* o = Make(tumblerWidgetProtoform, w)) {
        o->GetComponent<UITumblerWidget>()->Init(w.Label, w.IsOn, w.OnChange);
        w.SetInstantiatedWidget(o);
    }
}

void DevMenu::AddSeparator(SeparatorWidget& w) {
    if (SceneObject* o = Make(separatorWidgetProtoform, w)) {
        // This view has no Init; its text is set directly, and a view without a label is still
        // stored in the record.
        if (UISeparatorWidget* view = o->GetComponent<UISeparatorWidget>(); view && view->label)
            view->label->SetText(w.Label);
        w.SetInstantiatedWidget(o);
    }
}

void DevMenu::AddSlider(SliderWidget& w) {
    if (SceneObject* o = Make(sliderWidgetProtoform, w)) {
        // The numbers go in as value, minimum, maximum; swapping them could still compile and give
        // a wrong range.
        o->GetComponent<UISliderWidget>()->Init(w.Label, w.Value, w.MinValue, w.MaxValue, w.OnChange);
        w.SetInstantiatedWidget(o);
    }
}

void DevMenu::AddCameraPreset(StaticCameraPresetWidget& w) {
    if (SceneObject* o = Make(cameraUtilsWidgetProtoform, w)) {
        o->GetComponent<UICameraUtilsWidget>()->Init();
        w.SetInstantiatedWidget(o);
    }
}

void DevMenu::AddColorScheme(ColorSchemeWidget& w) {
    if (SceneObject* o = Make(colorSchemesWidgetProtoform, w)) {
        o->GetComponent<ColorSchemeEditor::UIColorSchemesWidget>()->Init(w.OnChange);
        w.SetInstantiatedWidget(o);
    }
}

void DevMenu::AddDropdown(DropdownWidget& w) {
    if (SceneObject* o = Make(dropdownWidgetProtoform, w)) {
        o->GetComponent<UIDropdownWidget>()->Init(w.Label, w.Options, w.OnChange, w.SelectedIndex);
        w.SetInstantiatedWidget(o);
    }
}

void DevMenu::AddRadioButtons(RadioButtonsWidget& w) {
    if (SceneObject* o = Make(radiobuttonsWidgetProtoform, w)) {
        o->GetComponent<UIRadioButtonsWidget>()->Init(w.Label, w.Options, w.OnChange, w.SelectedIndex);
        w.SetInstantiatedWidget(o);
    }
}

// ---- canvas

namespace {

DevCanvas* BuildDevCanvas(Engine& engine) {
    SceneObject& root = engine.CreateObject("DevCanvas");
    UiCanvas& canvas = root.AddComponent<UiCanvas>();
    canvas.sortingOrder = 30001; // over every game screen and the UA menu
    canvas.referenceResolution = {1280, 720};
    root.AddComponent<UiHitTester>();

    // The panel: a scrolling column of widget views under a title bar with the close button.
    UiImage& backdrop = UiKit::Image(root.transform(), "DevMenu", UiKit::PanelColor);
    // Offsets are measured from the anchors. With anchors on the corners of a 1280 by 720 canvas,
    // insets of 40 at the sides and 30 at top and bottom leave a panel of 1200 by 660.
    backdrop.rectTransform().SetOffsetMin({40, 30});
    backdrop.rectTransform().SetOffsetMax({-40, -30});
    SceneObject& panelObject = backdrop.sceneObject();
    DevMenu& panel = panelObject.AddComponent<DevMenu>();
    panel.menuOpacityImage = &backdrop;
    UiKit::Text(backdrop.transform(), "Developer menu", UiKit::FontSize + 4, UiAlignment::UpperLeft)
        .rectTransform()
        .SetOffsetMin({20, 0});
    UiButton& close = UiKit::Button(backdrop.transform(), "X", 60);
    UiRect& closeRect = *close.sceneObject().GetComponent<UiRect>();
    closeRect.SetAnchorMin({1, 1});
    closeRect.SetAnchorMax({1, 1});
    closeRect.SetPivot({1, 1});
    closeRect.SetSizeDelta({60, 50});
    closeRect.SetAnchoredPosition({-8, -8});
    panel.buttonClose = &close;

    SceneObject& viewport = UiKit::Element(backdrop.transform(), "Viewport");
    // Leaves room for the title bar: the close button starts 8 below the top and is 50 high, so it
    // ends at 58, and the list begins 8 units lower at 66.
    viewport.GetComponent<UiRect>()->SetOffsetMax({0, -66});
    viewport.AddComponent<UiImage>().SetColor({0, 0, 0, 0});
    viewport.AddComponent<UiClip>();
    SceneObject& content = UiKit::Column(viewport.transform(), "Widgets", 6);
    UiRect& rect = *content.GetComponent<UiRect>();
    // Anchored and pivoted at the top edge, the column takes the viewport's width and grows
    // downward as views are added. The size fitter below supplies its height; without it the
    // height would stay at the 0 set here and there would be nothing to scroll.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    content.GetComponent<UiVerticalLayout>()->padding = {16, 16, 8, 12};
    content.AddComponent<UiSizeFitter>().verticalFit = UiFitMode::PreferredSize;
    UiScrollView& scroll = viewport.AddComponent<UiScrollView>();
    scroll.horizontal = false;
    scroll.movementType = UiMovementType::Clamped;
    scroll.content = &rect;
    scroll.viewport = viewport.GetComponent<UiRect>();
    panel.widgetsParent = &content.transform();

    // A template left empty here would make Make return null, and records of that kind would not
    // appear in the menu.
    panel.buttonWidgetProtoform = BuildButtonView;
    panel.switchWidgetProtoform = BuildSwitchView;
    panel.colorWidgetProtoform = BuildColorView;
    panel.inputWidgetProtoform = BuildInputView;
    panel.tumblerWidgetProtoform = BuildTumblerView;
    panel.separatorWidgetProtoform = BuildSeparatorView;
    panel.sliderWidgetProtoform = BuildSliderView;
    panel.cameraUtilsWidgetProtoform = BuildCameraUtilsView;
    panel.colorSchemesWidgetProtoform = ColorSchemeEditor::BuildColorSchemesView;
    panel.dropdownWidgetProtoform = BuildDropdownView;
    panel.radiobuttonsWidgetProtoform = BuildRadioButtonsView;
    // The panel starts hidden and the floating button active, so one of the two is showing from
    // the beginning.
    panelObject.SetActive(false);

    // The floating button, bottom right; the user can drag it elsewhere.
    UiImage& face = UiKit::Image(root.transform(), "ButtonDevMenu", {0.95f, 0.55f, 0.15f, 0.9f});
    UiRect& faceRect = face.rectTransform();
    faceRect.SetAnchorMin({1, 0});
    faceRect.SetAnchorMax({1, 0});
    faceRect.SetSizeDelta({72, 72});
    faceRect.SetAnchoredPosition({-60, 60});
    UiKit::Text(face.transform(), "DEV", UiKit::FontSize - 4, UiAlignment::MiddleCenter);
    UiButton& faceButton = face.sceneObject().AddComponent<UiButton>();
    faceButton.targetGraphic = &face;
    DraggableButton& draggable = face.sceneObject().AddComponent<DraggableButton>();
    draggable.button = &faceButton;
    draggable.image = &face;
    draggable.imageStartColor = face.color();

    DevCanvas& devCanvas = root.AddComponent<DevCanvas>();
    devCanvas.devMenu = &panel;
    devCanvas.buttonDevMenu = &draggable;
    // Started by hand once both references are set, so the buttons work as soon as this returns.
    // The subscribed flag turns a later Start by the engine into a no-op.
    devCanvas.Start();
    return &devCanvas;
}

} // namespace

MulticastDelegate<bool>& DevCanvas::OnDevContentEnable() {
    static MulticastDelegate<bool> event;
    return event;
}

DevCanvas* DevCanvas::Instance() {
    // Reached statically from anywhere in a development build: the canvas lives where the singletons do.
    Engine* engine = General::SingletonEngine();
    if (!General::BuildInfo::IsDebugBuild() || !engine)
        return nullptr;
    // A canvas already marked for destruction counts as gone, and a new one is built in its place.
    // The new panel has no widget views until Initialize runs again.
    if (DevCanvas* live = instance.Get(); live && !live->sceneObject().destroyPending())
        return live;
    instance = BuildDevCanvas(*engine);
    return instance.Get();
}

void DevCanvas::Start() {
    if (subscribed)
        return;
    subscribed = true;
    if (DraggableButton* b = buttonDevMenu.Get())
        b->OnClick += {this, &DevCanvas::Show};
    if (DevMenu* m = devMenu.Get()) {
        m->ConnectClose();
        m->OnClose += {this, &DevCanvas::Hide};
    }
    // These two events are static and outlive the canvas, so OnDestroy has to remove the handlers
    // or they would be called on a destroyed object.
    BaseDevContent::OnChangeDebugButtonVisibility() += {this, &DevCanvas::OnButtonVisibility};
    BaseDevContent::OnChangeMenuOpacity() += {this, &DevCanvas::OnMenuOpacity};
}

void DevCanvas::OnDestroy() {
    if (!subscribed)
        return;
    if (DraggableButton* b = buttonDevMenu.Get())
        b->OnClick -= {this, &DevCanvas::Show};
    if (DevMenu* m = devMenu.Get())
        m->OnClose -= {this, &DevCanvas::Hide};
    BaseDevContent::OnChangeDebugButtonVisibility() -= {this, &DevCanvas::OnButtonVisibility};
    BaseDevContent::OnChangeMenuOpacity() -= {this, &DevCanvas::OnMenuOpacity};
    subscribed = false;
}

void DevCanvas::OnButtonVisibility(bool visible) {
    DraggableButton* b = buttonDevMenu.Get();
    UiImage* image = b ? b->Image() : nullptr;
    // Only the colour changes. The object stays active and its click handler stays connected, so
    // active state still tells whether the menu is open.
    if (image)
        image->SetColor(visible ? b->imageStartColor : Color{0, 0, 0, 0});
}

void DevCanvas::OnMenuOpacity(float value) {
    if (DevMenu* m = devMenu.Get())
        m->SetOpacity(value);
}

bool DevCanvas::IsMenuShown() const {
    DevMenu* m = devMenu.Get();
    return m && m->sceneObject().activeSelf();
}

void DevCanvas::ChangeDevMenuVisibility(bool visible) {
    if (DevMenu* m = devMenu.Get())
        m->sceneObject().SetActive(visible);
    if (DraggableButton* b = buttonDevMenu.Get())
        b->sceneObject().SetActive(!visible);
    // Sent after both objects have switched, so a listener that asks IsMenuShown gets the new
    // state. It is sent even if the visibility was already the requested one, which is why
    // ShowDevMenuIfHidden checks first.
    OnDevContentEnable().Invoke(visible);
}

void DevCanvas::ShowDevMenuIfHidden() {
    if (!IsMenuShown())
        ChangeDevMenuVisibility(true);
}

void DevCanvas::LateUpdate() {
    Input* input = sceneObject().engine().input();
    if (!input)
        return;
    // Four fingers lifted together open the menu; F2 does in the window.
    const auto& touches = input->Touches();
    // Starting from the count matters: with no touches the loop runs zero times and would leave a
    // plain true standing. Four touches with three ended and one still moving give false, so all
    // four must end in the same frame.
    bool fourLifted = touches.size() == 4;
    for (const Touch& t : touches)
        fourLifted = fourLifted && t.phase == TouchStage::Ended;
    if (fourLifted || input->GetKeyDown(KeyId::F2))
        ShowDevMenuIfHidden();
}

// ---- manager

void DevMenuManager::Initialize(BaseDevContent& content) {
    // Outside development builds there is no canvas and the page is ignored. Nothing is cleared
    // first, so a second call adds its views below the existing ones.
    DevCanvas* canvas = DevCanvas::Instance();
    DevMenu* menu = canvas ? canvas->devMenu.Get() : nullptr;
    if (!menu)
        return;
    for (const auto& record : content.Widgets) {
        Widget* w = record.get();
        // The first cast that succeeds decides, so a kind derived from another listed kind must be
        // tested before its base. A new kind needs a branch here, an Add method and a template. A
        // null record fails every cast and ends in the throw.
        if (auto* b = dynamic_cast<ButtonWidget*>(w))
            menu->AddButton(*b);
        else if (auto* c = dynamic_cast<ColorWidget*>(w))
            menu->AddColor(*c);
        else if (auto* i = dynamic_cast<InputWidget*>(w))
            menu->AddInputField(*i);
        else if (auto* s = dynamic_cast<SwitchWidget*>(w))
            menu->AddSwitcher(*s);
        else if (auto* t = dynamic_cast<TumblerWidget*>(w))
            menu->AddTumbler(*t);
        else if (auto* sep = dynamic_cast<SeparatorWidget*>(w))
            menu->AddSeparator(*sep);
        else if (auto* sl = dynamic_cast<SliderWidget*>(w))
            menu->AddSlider(*sl);
        else if (auto* cam = dynamic_cast<StaticCameraPresetWidget*>(w))
            menu->AddCameraPreset(*cam);
        else if (auto* cs = dynamic_cast<ColorSchemeWidget*>(w))
            menu->AddColorScheme(*cs);
        else if (auto* d = dynamic_cast<DropdownWidget*>(w))
            menu->AddDropdown(*d);
        else if (auto* r = dynamic_cast<RadioButtonsWidget*>(w))
            menu->AddRadioButtons(*r);
        else
            throw std::logic_error("Developer menu: no view for this widget kind");
    }
}

void DevMenuManager::HideDevMenu() {
    // Instance builds a canvas if none is live, so even a hide request can create one; its panel
    // is already hidden, and listeners still receive false.
    if (DevCanvas* canvas = DevCanvas::Instance())
        canvas->ChangeDevMenuVisibility(false);
}

} // namespace Modules::DevMenu
