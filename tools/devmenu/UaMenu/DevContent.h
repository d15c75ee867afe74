#pragma once

#include "engine/base/Delegate.h"
#include "engine/json/Json.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "tools/devmenu/UaMenu/WidgetModels.h"
#include "tools/devmenu/UaMenu/WidgetsConfigStorage.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Orvo {
class Transform;
class UiImage;
} // namespace Orvo

namespace Modules::UaMenu {

class Popup;
class TabsWidget;

// The UA menu: an overlay over the running game that other code fills with widgets, spread over tabs. The
// widgets' values can be kept between runs in "ua_data.json" in the data folder. A development-build tool:
// in other builds there is no menu (Instance is null) and the file is never read.
class DevContent : public Orvo::Behaviour {
public:
    static constexpr const char* UaDataFilename = "ua_data.json";
    static constexpr const char* UaDataVersionKey = "appVersion";

    // The live menu, made from its template on first use; null in builds that are not development builds
    // or when the template is missing.
    static DevContent* Instance();
    static bool IsAvailable();
    static bool IsSerializationEnabled() { return isSerializationEnabled; }
    // True also loads "ua_data.json" for the widgets added from now on.
    static void SetIsSerializationEnabled(bool value);
    // Effective only before the menu is first made.
    static void SetDevMenuProtoformPath(std::string path);
    // The menu's templates by name: each builds the menu's UI objects in the engine and returns its
    // DevContent.
    using MenuProtoform = std::function<DevContent*(Orvo::Engine&)>;
    static void RegisterMenuTemplate(const std::string& name, MenuProtoform protoform);
    static Orvo::MulticastDelegate<bool>& OnActiveStateChanged();
    static Orvo::MulticastDelegate<float>& OnMenuOpacityChanged();

    // Where "ua_data.json" lives: the folder of the stored settings unless set.
    static void SetDataFolder(std::filesystem::path folder);
    static std::filesystem::path DataFilePath();
    static std::string ApplicationVersion();
    // Reports `version` in place of the built one (empty: the built one).
    static void SetApplicationVersion(std::optional<std::string> version);

    // Set by the template.
    Orvo::Ref<Orvo::UiImage> menuObject;
    Orvo::Ref<Orvo::UiImage> tabsBackground;
    Orvo::Ref<TabsWidget> tabs;
    Orvo::Ref<Popup> popup;

    std::vector<Orvo::Ref<WidgetView>> views;
    std::vector<std::shared_ptr<WidgetModel>> widgets;
    int defaultTabIndex = 0;
    int nextIndexForId = 0;
    std::optional<Orvo::OrderedJson> serializedData;

    // Places the widget on a tab (negative: the default tab). Null when no view could be made.
    template <class T>
    std::shared_ptr<T> AddWidget(std::shared_ptr<T> widget, int tabIndex) {
        return std::static_pointer_cast<T>(
            AddWidgetOfType(widget, std::type_index(typeid(T)), TabContainer(tabIndex)));
    }
    template <class T>
    std::shared_ptr<T> AddWidget(std::shared_ptr<T> widget, Orvo::Transform& container) {
        return std::static_pointer_cast<T>(AddWidgetOfType(widget, std::type_index(typeid(T)), &container));
    }
    void SetDefaultTabIndex(int tabIndex) { defaultTabIndex = tabIndex; }
    bool IsActive() const;
    void SetActive(bool state);

    void AddTransparencySlider(int tabIndex);
    void AddBuildInfoWidget(int tabIndex);
    void AddSaveLoadButtons(int tabIndex);

    // Writes the file now. False (and the file untouched) when two stored widgets share an id or the file
    // cannot be written.
    bool SaveData();
    // Reads the file and applies it to every stored widget.
    void LoadData();
    void RemoveWidgets(const std::vector<std::string>& widgetIds);
    // The model with this id, or null.
    std::shared_ptr<WidgetModel> FindWidget(const std::string& id) const;

    void LateUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    std::shared_ptr<WidgetModel> AddWidgetOfType(std::shared_ptr<WidgetModel> widget, std::type_index type,
                                                 Orvo::Transform* container);
    Orvo::Transform* TabContainer(int tabIndex);
    void LoadFile();
    void ApplyStoredEntry(WidgetModel& widget);

    static inline bool isSerializationEnabled = false;
    static inline std::string devMenuProtoformPath = "DevMenu";
    static inline Orvo::Ref<DevContent> instance;
};

template <class T>
std::shared_ptr<T> WidgetGroupModel::AddWidget(std::shared_ptr<T> widget) {
    Orvo::Transform* container = Container();
    DevContent* menu = container ? DevContent::Instance() : nullptr;
    return menu ? menu->AddWidget(std::move(widget), *container) : nullptr;
}

} // namespace Modules::UaMenu
