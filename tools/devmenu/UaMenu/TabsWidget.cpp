/*
 * Adds tabs, finds their panels and switches between them. The AddTab overloads all resolve to a
 * sprite, possibly null, and end in the one that builds a header and a panel. Headers and panels
 * sit in two parallel lists, so one index serves both. Clicks and new tabs alike go through
 * SetSelectedTab, which announces the change.
 */
#include "tools/devmenu/UaMenu/TabsWidget.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"

#include <algorithm>

namespace Modules::UaMenu {

const char* TabIconName(TabIcon icon) {
    // In the order of TabIcon, whose values index this table; a new icon needs its name here and
    // the bound below raised.
    static const char* names[] = {"cart", "cross", "dice",   "flask",   "gear",
                                  "home", "image", "images", "palette", "wrench"};
    int i = static_cast<int>(icon);
    return i >= 0 && i < 10 ? names[i] : "";
}

void Tab::SetActiveTab(bool value) {
    selected = value;
    if (Orvo::SceneObject* a = activeState.Get())
        a->SetActive(value);
    if (Orvo::SceneObject* i = inactiveState.Get())
        i->SetActive(!value);
}

void Tab::SetIcon(const std::shared_ptr<Orvo::Sprite>& sprite) {
    if (!sprite)
        return;
    for (auto& icon : icons)
        if (Orvo::UiImage* image = icon.Get()) {
            image->SetSprite(sprite);
            // The menu's header builder leaves the icon object inactive, so setting the sprite
            // alone would show nothing.
            image->sceneObject().SetActive(true);
        }
}

void Tab::OnClick() {
    OnTabClicked(this);
}

int TabsWidget::AddTab(TabIcon icon) {
    return AddTab(std::string(TabIconName(icon)));
}

// An index out of range still adds a tab, just without an icon.
int TabsWidget::AddTab(int tabIconIndex) {
    std::shared_ptr<Orvo::Sprite> sprite;
    if (tabIconIndex >= 0 && tabIconIndex < static_cast<int>(icons.size()))
        sprite = icons[tabIconIndex];
    return AddTab(sprite);
}

int TabsWidget::AddTab(const std::string& spriteName) {
    std::shared_ptr<Orvo::Sprite> sprite;
    // Empty slots are skipped and the first match wins; with no match the tab gets no icon.
    for (const auto& s : icons)
        if (s && s->name == spriteName) {
            sprite = s;
            break;
        }
    return AddTab(sprite);
}

int TabsWidget::AddTab(std::shared_ptr<Orvo::Sprite> tabImage) {
    Orvo::Transform* headers = tabsContainer.Get();
    Orvo::Transform* panels = container.Get();
    if (!headers || !panels || !tabHeaderProtoform || !tabProtoform)
        return -1;
    Tab* tab = tabHeaderProtoform(*headers);
    TabPanel* panel = tab ? tabProtoform(*panels) : nullptr;
    if (!tab || !panel)
        return -1;
    tab->OnTabClicked += [this](Tab* clicked) {
        // The position is looked up at click time, so the handler does not depend on an index
        // stored when the tab was made.
        auto it = std::find(tabs.begin(), tabs.end(), Orvo::Ref<Tab>(clicked));
        if (it != tabs.end())
            SetSelectedTab(static_cast<int>(it - tabs.begin()));
    };
    tab->SetIcon(tabImage);
    tabs.push_back(tab);
    panel->sceneObject().SetActive(false);
    tabsContainers.push_back(panel);
    // Needs both lists extended first, as it walks them together. Adding a tab also takes the user
    // back to tab 0.
    SetSelectedTab(0);
    return static_cast<int>(tabs.size()) - 1;
}

Orvo::Transform* TabsWidget::GetTabContainer(int index) {
    if (tabs.empty())
        AddTab(std::shared_ptr<Orvo::Sprite>());
    if (index < 0 || index >= static_cast<int>(tabsContainers.size()))
        index = 0;
    // Checked again because the list is still empty if adding the first tab failed; the result is
    // then null.
    TabPanel* panel = index < static_cast<int>(tabsContainers.size()) ? tabsContainers[index].Get() : nullptr;
    return panel ? panel->Container() : nullptr;
}

void TabsWidget::SetSelectedTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size()))
        return;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        bool on = static_cast<int>(i) == index;
        if (TabPanel* panel = tabsContainers[i].Get())
            panel->sceneObject().SetActive(on);
        if (Tab* tab = tabs[i].Get())
            tab->SetActiveTab(on);
    }
    // Stored before the broadcast, so listeners that ask SelectedTab() get the new index.
    // Selecting the current tab again broadcasts too.
    selectedTab = index;
    OnTabChanged(index);
}

} // namespace Modules::UaMenu
