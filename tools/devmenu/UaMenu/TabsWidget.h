#pragma once

#include "engine/base/Delegate.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvo {
class SceneObject;
class Sprite;
class Transform;
class UiImage;
} // namespace Orvo

namespace Modules::UaMenu {

enum class TabIcon {
    Cart = 0,
    Cross = 1,
    Dice = 2,
    Flask = 3,
    Gear = 4,
    Home = 5,
    Image = 6,
    Images = 7,
    Palette = 8,
    Wrench = 9
};

// One tab header.
class Tab : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::SceneObject> activeState, inactiveState;
    std::vector<Orvo::Ref<Orvo::UiImage>> icons;
    bool selected = false;
    Orvo::MulticastDelegate<Tab*> OnTabClicked;

    void SetActiveTab(bool value);
    // A null sprite leaves the images as they are.
    void SetIcon(const std::shared_ptr<Orvo::Sprite>& sprite);
    void OnClick();
};

// One tab's panel; widgets go under its container.
class TabPanel : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::Transform> container;
    Orvo::Transform* Container() const { return container.Get(); }
};

// The tab strip with one panel of widgets per tab.
class TabsWidget : public Orvo::Behaviour {
public:
    std::function<TabPanel*(Orvo::Transform& parent)> tabProtoform;
    Orvo::Ref<Orvo::Transform> container;
    std::function<Tab*(Orvo::Transform& parent)> tabHeaderProtoform;
    Orvo::Ref<Orvo::Transform> tabsContainer;
    std::vector<std::shared_ptr<Orvo::Sprite>> icons;

    std::vector<Orvo::Ref<Tab>> tabs;
    std::vector<Orvo::Ref<TabPanel>> tabsContainers;
    Orvo::MulticastDelegate<int> OnTabChanged;

    // Each returns the new tab's index and leaves the first tab selected.
    int AddTab(TabIcon icon);
    int AddTab(int tabIconIndex);
    int AddTab(const std::string& spriteName);
    int AddTab(std::shared_ptr<Orvo::Sprite> tabImage);
    // Out of range falls back to tab 0; with no tab, one without icon is added first.
    Orvo::Transform* GetTabContainer(int index);
    int SelectedTab() const { return selectedTab; }
    // An index out of range does nothing.
    void SetSelectedTab(int index);
    int TabCount() const { return static_cast<int>(tabs.size()); }

private:
    int selectedTab = -1;
};

const char* TabIconName(TabIcon icon);

} // namespace Modules::UaMenu
