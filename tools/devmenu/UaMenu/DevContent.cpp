/*
 * Runs the UA developer menu: creates its single instance on demand, places widgets in tabs, and
 * keeps their values in a JSON file. Adding a widget picks a view template by model type, binds
 * model and view, then applies the stored entry with the same id. LoadFile only fills
 * serializedData; ApplyStoredEntry carries values from there into a widget. Saving runs when the
 * menu closes or the application loses focus, if serialization is on, and from the save button.
 * The static settings are put back by a process-state reset.
 */
#include "tools/devmenu/UaMenu/DevContent.h"

#include "engine/base/ProcessState.h"
#include "engine/base/WriteFileReplacing.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Singletons/SingletonEngine.h"
#include "tools/devmenu/ColorSchemes/ColorSchemeWidget.h"
#include "tools/devmenu/UaMenu/BuildInfoWidget.h"
#include "tools/devmenu/UaMenu/Labels.h"
#include "tools/devmenu/UaMenu/TabsWidget.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#ifndef TUMBLIX_APP_VERSION
// Used when the build defines no version. The string is also stored in the data file and compared
// on load, so builds sharing this fallback accept each other's files.
#define TUMBLIX_APP_VERSION "0.0.0"
#endif

namespace Modules::UaMenu {

using General::CustomDebug;

namespace {

// A function-local static exists from its first use, so it can be reached during static
// initialisation whatever the order of the source files.
std::optional<std::filesystem::path>& DataFolderSetting() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::optional<std::string>& VersionOverride() {
    static std::optional<std::string> version;
    return version;
}

// Made at static initialisation. The menu object itself goes with its scene (its handle reads null then).
const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
    DevContent::SetIsSerializationEnabled(false);
    DevContent::SetDevMenuProtoformPath("DevMenu");
    DataFolderSetting().reset();
    VersionOverride().reset();
    DevContent::OnActiveStateChanged().Clear();
    DevContent::OnMenuOpacityChanged().Clear();
});

// Not touched by the reset above: registered menu templates stay for the life of the process.
std::map<std::string, DevContent::MenuProtoform>& MenuTemplates() {
    static std::map<std::string, DevContent::MenuProtoform> templates;
    return templates;
}

} // namespace

// A second registration under the same name replaces the first.
void DevContent::RegisterMenuTemplate(const std::string& name, MenuProtoform protoform) {
    MenuTemplates()[name] = std::move(protoform);
}

bool DevContent::IsAvailable() {
    return General::BuildInfo::IsDebugBuild();
}

// Returns null outside debug builds and when no menu can be built, so callers must test the
// result. Otherwise the first call builds the menu.
DevContent* DevContent::Instance() {
    if (!IsAvailable())
        return nullptr;
    // A menu already marked for destruction counts as gone, so a new one is built instead of
    // handing out an object about to vanish.
    if (DevContent* live = instance.Get(); live && !live->sceneObject().destroyPending())
        return live;
    instance = nullptr;
    WidgetsConfigStorage::LoadProtoform("ButtonWidget"); // registers the built-in templates
    auto it = MenuTemplates().find(devMenuProtoformPath);
    // Reached statically from anywhere in a development build: the menu lives where the singletons do.
    Orvo::Engine* engine = General::SingletonEngine();
    if (it == MenuTemplates().end() || !engine) {
        CustomDebug::LogError("UA menu template not found: " + devMenuProtoformPath);
        return nullptr;
    }
    instance = it->second(*engine);
    return instance.Get();
}

void DevContent::SetIsSerializationEnabled(bool value) {
    isSerializationEnabled = value;
    // Turning it on builds the menu if needed and reads the file, but widgets already present keep
    // their values; LoadData is what applies entries to them. Turning it off never creates a menu,
    // which the reset hook depends on.
    if (value)
        if (DevContent* menu = Instance())
            menu->LoadFile();
}

void DevContent::SetDevMenuProtoformPath(std::string path) {
    devMenuProtoformPath = std::move(path);
}

Orvo::MulticastDelegate<bool>& DevContent::OnActiveStateChanged() {
    static Orvo::MulticastDelegate<bool> event;
    return event;
}

Orvo::MulticastDelegate<float>& DevContent::OnMenuOpacityChanged() {
    static Orvo::MulticastDelegate<float> event;
    return event;
}

void DevContent::SetDataFolder(std::filesystem::path folder) {
    DataFolderSetting() = std::move(folder);
}

// An explicitly set folder wins, then the folder of the open preferences file, then the default
// data directory. The path is worked out on each call, so loading and saving follow a change of
// folder.
std::filesystem::path DevContent::DataFilePath() {
    std::filesystem::path folder;
    if (DataFolderSetting())
        folder = *DataFolderSetting();
    else if (Orvo::Prefs::IsOpen())
        folder = Orvo::Prefs::Path().parent_path();
    else
        folder = Orvo::Prefs::DataDirectory();
    return folder / UaDataFilename;
}

std::string DevContent::ApplicationVersion() {
    return VersionOverride() ? *VersionOverride() : std::string(TUMBLIX_APP_VERSION);
}

void DevContent::SetApplicationVersion(std::optional<std::string> version) {
    VersionOverride() = std::move(version);
}

void DevContent::OnDestroy() {
    // A replacement may already have been created while this menu was waiting to be destroyed; its
    // handle must not be cleared.
    if (instance.Get() == this)
        instance = nullptr;
}

bool DevContent::IsActive() const {
    Orvo::UiImage* menu = menuObject.Get();
    return menu && menu->sceneObject().activeSelf();
}

void DevContent::SetActive(bool state) {
    Orvo::UiImage* menu = menuObject.Get();
    // Asking for the current state does nothing, so listeners hear real changes only and closing
    // twice does not save twice.
    if (!menu || menu->sceneObject().activeSelf() == state)
        return;
    menu->sceneObject().SetActive(state);
    OnActiveStateChanged()(state);
    if (!state && isSerializationEnabled)
        SaveData();
}

void DevContent::LateUpdate() {
    Orvo::Input* input = sceneObject().engine().input();
    if (!input)
        return;
    // Only opens. Four fingers held over many frames call this each frame, and SetActive ignores
    // the repeats.
    if (input->TouchCount() == 4)
        SetActive(true);
    // Four fingers are not a thing at a desk: F1 opens and closes the menu in the window.
    if (input->GetKeyDown(Orvo::KeyId::F1))
        SetActive(!IsActive());
}

// Saves even if the menu is still open: a mobile system may end an application in the background
// without further notice.
void DevContent::OnApplicationFocus(bool focused) {
    if (!focused && isSerializationEnabled)
        SaveData();
}

// Any negative index stands for the default tab. Null means there is no tab strip or the strip has
// no such container.
Orvo::Transform* DevContent::TabContainer(int tabIndex) {
    if (tabIndex < 0)
        tabIndex = defaultTabIndex;
    TabsWidget* strip = tabs.Get();
    return strip ? strip->GetTabContainer(tabIndex) : nullptr;
}

std::shared_ptr<WidgetModel> DevContent::AddWidgetOfType(std::shared_ptr<WidgetModel> widget,
                                                         std::type_index type, Orvo::Transform* container) {
    if (!widget || !container)
        return nullptr;
    // Looked up by the type passed in, not by the model's dynamic type, so an unregistered type
    // fails here before a view is created.
    WidgetProtoform protoform = WidgetsConfigStorage::Instance().GetProtoform(type);
    if (!protoform) {
        CustomDebug::LogError(std::string("No UA menu template is registered for ") + type.name());
        return nullptr;
    }
    WidgetView* view = protoform(*container);
    if (!view)
        return nullptr;
    // Stored entries are found by id, and these generated ids follow the order of adding: after
    // "widget_4" comes "widget_5". A model whose value must survive a reordering needs an id of
    // its own.
    if (widget->id.empty())
        widget->id = "widget_" + std::to_string(++nextIndexForId);
    // Model and view know each other before Init runs, and stored values are applied only after
    // Init, when the view is ready to show them.
    widget->widgetInstance = view;
    view->boundModel = widget;
    view->Init(widget.get());
    // views and widgets run in parallel: index i in one belongs to index i in the other.
    // RemoveWidgets depends on this.
    views.push_back(view);
    widgets.push_back(widget);
    if (widget->ShouldBeSerialized() && isSerializationEnabled)
        ApplyStoredEntry(*widget);
    return widget;
}

std::shared_ptr<WidgetModel> DevContent::FindWidget(const std::string& id) const {
    for (const auto& w : widgets)
        if (w->id == id)
            return w;
    return nullptr;
}

// Each listed id removes the first widget that has it; unknown ids are ignored. The view may
// already be gone, in which case only the two list entries are dropped.
void DevContent::RemoveWidgets(const std::vector<std::string>& widgetIds) {
    for (const std::string& id : widgetIds) {
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            if (widgets[i]->id != id)
                continue;
            if (WidgetView* view = views[i].Get()) {
                // Hidden at once, since an object being destroyed can remain for a while in a
                // pending state.
                view->sceneObject().SetActive(false);
                Orvo::Destroy(view->sceneObject());
            }
            views.erase(views.begin() + static_cast<std::ptrdiff_t>(i));
            widgets.erase(widgets.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

void DevContent::LoadFile() {
    // Starts from an empty object, so every early return below leaves no entries from a previous
    // load.
    serializedData = Orvo::OrderedJson::object();
    // Stored values reach the game only in development builds.
    if (!IsAvailable())
        return;
    std::filesystem::path path = DataFilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().empty())
        return;
    Orvo::OrderedJson parsed;
    try {
        parsed = Orvo::ParseOrderedJson(text.str());
    } catch (const std::exception& e) {
        CustomDebug::LogError(std::string("UA data is malformed: ") + e.what());
        return;
    }
    if (!parsed.is_object()) {
        CustomDebug::LogError("UA data is malformed");
        return;
    }
    // Values from another version are ignored: a file saved by "1.2.0" gives nothing in "1.3.0". A
    // version that is not a string is refused too, while a file without the key is accepted.
    auto version = parsed.find(UaDataVersionKey);
    if (version != parsed.end() &&
        (!version->is_string() || version->get<std::string>() != ApplicationVersion()))
        return;
    serializedData = std::move(parsed);
}

void DevContent::ApplyStoredEntry(WidgetModel& widget) {
    // A widget with no entry is normal, for example one added since the last save, so it is
    // skipped without a warning.
    if (!serializedData || !serializedData->contains(widget.id))
        return;
    const Orvo::OrderedJson& entry = (*serializedData)[widget.id];
    try {
        if (!entry.is_object())
            throw std::runtime_error("the stored entry is not an object");
        // Colour schemes are restored as one block through PopulateData instead of member by
        // member.
        if (auto* schemes = dynamic_cast<ColorSchemes::ColorSchemeModel*>(&widget)) {
            auto member = entry.find("ColorSchemes");
            // The file is held as ordered JSON while the models take the plain kind; dumping and
            // parsing converts between them.
            if (member != entry.end())
                schemes->PopulateData(Orvo::Json::parse(member->dump()));
        } else {
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                // One bad member is skipped; the others still apply, each only to its own property.
                try {
                    if (!widget.SetMember(it.key(), Orvo::Json::parse(it.value().dump())))
                        CustomDebug::LogWarning("UA data: widget '" + widget.id + "' has no member '" +
                                                it.key() + "'");
                } catch (const std::exception& e) {
                    CustomDebug::LogWarning("UA data: member '" + it.key() + "' of widget '" + widget.id +
                                            "' not applied: " + e.what());
                }
            }
        }
        // Runs even when some members were skipped or the colour-scheme member is absent, but not
        // when the entry is not an object.
        widget.OnDataPopulated();
    } catch (const std::exception& e) {
        CustomDebug::LogWarning("UA data: widget '" + widget.id + "' not applied: " + e.what());
    }
}

bool DevContent::SaveData() {
    Orvo::OrderedJson data = Orvo::OrderedJson::object();
    data[UaDataVersionKey] = ApplicationVersion();
    for (const auto& widget : widgets) {
        if (!widget->ShouldBeSerialized())
            continue;
        // A duplicate id would overwrite the other widget's entry, so the whole save is abandoned
        // before the file is touched. The version key is already in data, so a widget using it as
        // its id is refused as well.
        if (data.contains(widget->id)) {
            CustomDebug::LogError("UA data not saved: two widgets have the id '" + widget->id + "'");
            return false;
        }
        data[widget->id] = widget->ToJson();
    }
    std::filesystem::path path = DataFilePath();
    // Written beside and moved over, so a failed write leaves the previous file.
    const Orvo::FileWriteResult written = Orvo::WriteFileReplacing(path, data.dump(2) + '\n');
    if (written.status == Orvo::FileWriteStatus::WriteFailed) {
        CustomDebug::LogError("UA data could not be written to " + path.string());
        return false;
    }
    if (written.status == Orvo::FileWriteStatus::ReplaceFailed) {
        CustomDebug::LogError("UA data could not be written to " + path.string() + ": " +
                              written.error.message());
        return false;
    }
    return true;
}

void DevContent::LoadData() {
    LoadFile();
    // Iterates over a copy, because applying a value can run widget callbacks, and one that adds
    // or removes widgets would invalidate iterators of the member list.
    for (const auto& widget : std::vector<std::shared_ptr<WidgetModel>>(widgets))
        if (widget->ShouldBeSerialized())
            ApplyStoredEntry(*widget);
}

void DevContent::AddTransparencySlider(int tabIndex) {
    auto slider = std::make_shared<SliderModel>();
    slider->id = "transparency_slider";
    slider->SetLabel(Labels::TransparencySlider);
    slider->SetMin(0);
    slider->SetMax(1);
    slider->SetValue(1);
    // The handler holds a handle instead of this: the model is shared and can outlive the menu,
    // and the handle then reads null.
    Orvo::Ref<DevContent> self = this;
    slider->onChange = [self](float value) {
        DevContent* menu = self.Get();
        if (!menu)
            return;
        for (Orvo::UiImage* image : {menu->menuObject.Get(), menu->tabsBackground.Get()})
            if (image) {
                Orvo::Color c = image->color();
                // Only alpha changes, so both images keep their own colours; either one may be
                // missing. Listeners are told the new value afterwards.
                c.a = value;
                image->SetColor(c);
            }
        OnMenuOpacityChanged()(value);
    };
    if (AddWidget(slider, tabIndex))
        slider->SetValue(0);
}

void DevContent::AddBuildInfoWidget(int tabIndex) {
    AddWidget(std::make_shared<BuildInfoModel>(), tabIndex);
}

void DevContent::AddSaveLoadButtons(int tabIndex) {
    auto buttons = std::make_shared<DoubleButtonModel>();
    buttons->id = "save_button";
    buttons->SetMainButton(Labels::SaveButton);
    buttons->SetSecondaryButton(Labels::LoadButton);
    Orvo::Ref<DevContent> self = this;
    // Both buttons work whether or not automatic serialization is on, since SaveData and LoadData
    // do not test that flag.
    buttons->onMainButtonClick = [self] {
        if (DevContent* menu = self.Get())
            menu->SaveData();
    };
    buttons->onSecondaryButtonClick = [self] {
        if (DevContent* menu = self.Get())
            menu->LoadData();
    };
    AddWidget(buttons, tabIndex);
}

} // namespace Modules::UaMenu
