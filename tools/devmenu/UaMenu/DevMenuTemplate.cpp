/*
 * Builds the whole menu in code and registers it under a name that DevContent can look up.
 * BuildDevMenu creates the canvas root and the full-screen background, then the tab strip, the
 * area for the panels and the message box, and wires them into DevContent and TabsWidget.
 * BuildHeader and BuildPanel are only handed over here; TabsWidget keeps them and runs both for a
 * tab it adds. A click goes from the header's button through Tab to TabsWidget, which switches the
 * panels.
 */
#include "tools/devmenu/UaMenu/DevMenuTemplate.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollView.h"
#include "tools/devmenu/UaMenu/DevContent.h"
#include "tools/devmenu/UaMenu/Popup.h"
#include "tools/devmenu/UaMenu/TabsWidget.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"
#include "tools/devmenu/Widgets/UiKit.h"

namespace Modules::UaMenu {

using namespace Orvo;

namespace {

// Shared by the strip's height, the top inset of the panels and the room kept for the close
// button, so these move together when it changes.
constexpr float StripHeight = 64;

TabPanel* BuildPanel(Transform& parent) {
    SceneObject& viewport = UiKit::Element(parent, "TabPanel");
    viewport.AddComponent<UiImage>().SetColor({0, 0, 0, 0}); // takes the drags between the widgets
    viewport.AddComponent<UiClip>();
    SceneObject& content = UiKit::Column(viewport.transform(), "Content", 6);
    UiRect& rect = *content.GetComponent<UiRect>();
    // Pinned to the viewport's top edge and stretched across its width, so added widgets make the
    // column grow downwards.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    content.GetComponent<UiVerticalLayout>()->padding = {16, 16, 12, 12};
    content.AddComponent<UiSizeFitter>().verticalFit = UiFitMode::PreferredSize;
    UiScrollView& scroll = viewport.AddComponent<UiScrollView>();
    scroll.horizontal = false;
    scroll.movementType = UiMovementType::Clamped;
    scroll.content = &rect;
    scroll.viewport = viewport.GetComponent<UiRect>();
    TabPanel& panel = viewport.AddComponent<TabPanel>();
    // Widgets go into the column, not the viewport; otherwise they would neither be stacked nor
    // scroll.
    panel.container = &content.transform();
    return &panel;
}

Tab* BuildHeader(Transform& parent) {
    SceneObject& header = UiKit::Element(parent, "Tab");
    UiKit::Size(header, 120, -1);
    // Invisible, but it gives the header a surface for clicks, since the images above it have
    // raycasts turned off.
    header.AddComponent<UiImage>().SetColor({0, 0, 0, 0});
    Tab& tab = header.AddComponent<Tab>();
    UiImage& inactive = UiKit::Image(header.transform(), "Inactive", UiKit::ControlColor);
    inactive.raycastTarget = false;
    UiImage& active = UiKit::Image(header.transform(), "Active", UiKit::AccentColor);
    active.raycastTarget = false;
    UiImage& icon = UiKit::Image(header.transform(), "Icon", Color::white());
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    icon.rectTransform().SetOffsetMin({8, 8});
    icon.rectTransform().SetOffsetMax({-8, -8});
    icon.sceneObject().SetActive(false); // shown once a sprite is set
    // Tabs without an icon show their number.
    int number = parent.childCount();
    UiKit::Text(header.transform(), std::to_string(number), UiKit::FontSize + 2, UiAlignment::MiddleCenter);
    tab.activeState = &active.sceneObject();
    tab.inactiveState = &inactive.sceneObject();
    tab.icons.push_back(&icon);
    UiButton& button = header.AddComponent<UiButton>();
    Tab* target = &tab;
    button.onClick += [target] { target->OnClick(); };
    return &tab;
}

Popup& BuildPopup(Transform& parent) {
    SceneObject& shade = UiKit::Element(parent, "Popup");
    shade.AddComponent<UiImage>().SetColor({0, 0, 0, 0.55f}); // blocks the menu under the box
    Popup& popup = shade.AddComponent<Popup>();
    UiImage& box =
        UiKit::Image(shade.transform(), "Box", {0.12f, 0.13f, 0.17f, 1.0f}); // opaque over the menu
    UiRect& boxRect = box.rectTransform();
    boxRect.SetAnchorMin({0.5f, 0.5f});
    boxRect.SetAnchorMax({0.5f, 0.5f});
    boxRect.SetSizeDelta({760, 300});
    SceneObject& column = UiKit::Column(box.transform(), "Column", 14);
    column.GetComponent<UiVerticalLayout>()->padding = {28, 28, 28, 24};
    UiLabel& text = UiKit::Text(column.transform(), "", UiKit::FontSize + 2, UiAlignment::MiddleCenter);
    UiKit::Size(text.sceneObject(), -1, 110);
    popup.text = &text;
    WidgetView* tumbler = WidgetsConfigStorage::LoadProtoform("TumblerWidget")(column.transform());
    // Null if the template made some other kind of view; Popup::Show then skips binding the
    // switch.
    popup.dontShowTumbler = dynamic_cast<TumblerView*>(tumbler);
    SceneObject& buttons = UiKit::Element(column.transform(), "Buttons");
    UiKit::Size(buttons, -1, UiKit::RowHeight);
    UiHorizontalLayout& h = buttons.AddComponent<UiHorizontalLayout>();
    h.childControlWidth = true;
    h.childControlHeight = true;
    h.childForceExpandHeight = true;
    h.childAlignment = UiAlignment::MiddleCenter;
    Popup* target = &popup;
    UiButton& ok = UiKit::Button(buttons.transform(), "OK", 200);
    ok.targetGraphic->SetColor(UiKit::AccentColor);
    ok.onClick += [target] { target->Hide(); };
    shade.SetActive(false);
    return popup;
}

DevContent* BuildDevMenu(Engine& engine) {
    SceneObject& root = engine.CreateObject("DevMenu");
    engine.DontDestroyOnLoad(root);
    UiCanvas& canvas = root.AddComponent<UiCanvas>();
    canvas.sortingOrder = 30000; // over every game screen
    canvas.referenceResolution = {1280, 720};
    root.AddComponent<UiHitTester>();
    DevContent& menu = root.AddComponent<DevContent>();

    // The visible part is a child of the root, so hiding it leaves DevContent and TabsWidget on an
    // active object.
    UiImage& background = UiKit::Image(root.transform(), "Menu", UiKit::PanelColor);
    menu.menuObject = &background;
    // Only the contents are held inside the safe area; the background itself is not narrowed by
    // it.
    SceneObject& safe = UiKit::Element(background.transform(), "SafeArea");
    safe.AddComponent<SafeArea>();

    UiImage& strip = UiKit::Image(safe.transform(), "TabStrip", UiKit::PanelColor);
    UiRect& stripRect = strip.rectTransform();
    stripRect.SetAnchorMin({0, 1});
    stripRect.SetAnchorMax({1, 1});
    stripRect.SetPivot({0.5f, 1});
    stripRect.SetSizeDelta({0, StripHeight});
    stripRect.SetAnchoredPosition({0, 0});
    menu.tabsBackground = &strip;
    SceneObject& headers = UiKit::Element(strip.transform(), "Headers");
    // Leaves the right end free for the close button. That button spans 6 to 70 units from the
    // edge, and the headers stop at 64 + 8 padding = 72.
    headers.GetComponent<UiRect>()->SetOffsetMax({-StripHeight, 0});
    UiHorizontalLayout& h = headers.AddComponent<UiHorizontalLayout>();
    h.padding = {8, 8, 6, 6};
    h.spacing = 6;
    h.childControlWidth = true;
    h.childControlHeight = true;
    h.childForceExpandHeight = true;

    UiButton& close = UiKit::Button(strip.transform(), "✕", StripHeight);
    UiRect& closeRect = close.GetComponent<UiImage>()->rectTransform();
    closeRect.SetAnchorMin({1, 0});
    closeRect.SetAnchorMax({1, 1});
    closeRect.SetPivot({1, 0.5f});
    // The anchors span the strip's full height, so -12 makes the button 64 - 12 = 52 high, level
    // with the headers and their padding of 6 above and below.
    closeRect.SetSizeDelta({StripHeight, -12});
    closeRect.SetAnchoredPosition({-6, 0});
    // A Ref instead of a raw pointer, so the handler can find the menu gone and do nothing.
    Ref<DevContent> self = &menu;
    close.onClick += [self] {
        if (DevContent* m = self.Get())
            m->SetActive(false);
    };

    SceneObject& panels = UiKit::Element(safe.transform(), "Panels");
    panels.GetComponent<UiRect>()->SetOffsetMax({0, -StripHeight});

    TabsWidget& tabs = root.AddComponent<TabsWidget>();
    // TabsWidget::AddTab returns -1 until both containers and both builders are set.
    tabs.tabsContainer = &headers.transform();
    tabs.container = &panels.transform();
    tabs.tabHeaderProtoform = BuildHeader;
    tabs.tabProtoform = BuildPanel;
    menu.tabs = &tabs;
    // Parented to the background, not the safe area, so its shade also covers the strip and
    // panels, and it disappears with the menu.
    menu.popup = &BuildPopup(background.transform());

    background.sceneObject().SetActive(false); // the menu starts closed
    return &menu;
}

} // namespace

// Has to run before the menu is first requested: the name matches DevContent's default template
// path, and without a template Instance() gives null.
void RegisterDevMenuTemplate() {
    DevContent::RegisterMenuTemplate("DevMenu", BuildDevMenu);
}

} // namespace Modules::UaMenu
