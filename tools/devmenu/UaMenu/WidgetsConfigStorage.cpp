/*
 * Maps each widget model type to the function that builds its view. Two tables take part: a
 * process-wide one of templates by name, and the storage's own one by model type, which the
 * constructor fills from the first. Asking for the first named template registers the built-in
 * ones, so no separate start-up call is needed. A process reset drops the storage but keeps the
 * named templates.
 */
#include "tools/devmenu/UaMenu/WidgetsConfigStorage.h"

#include "engine/base/ProcessState.h"
#include "framework/core/Debug/CustomDebug.h"
#include "tools/devmenu/ColorSchemes/ColorSchemeWidget.h"
#include "tools/devmenu/UaMenu/AbTestWidget.h"
#include "tools/devmenu/UaMenu/BuildInfoWidget.h"
#include "tools/devmenu/UaMenu/CameraUtilitiesWidget.h"
#include "tools/devmenu/UaMenu/DevMenuTemplate.h"
#include "tools/devmenu/UaMenu/WidgetModels.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"

namespace Modules::UaMenu {

namespace {

// A function-local static is built on first use, so RegisterTemplate works even from another
// source file's static initialiser, whatever the order.
std::map<std::string, WidgetProtoform>& Templates() {
    static std::map<std::string, WidgetProtoform> templates;
    return templates;
}

std::unique_ptr<WidgetsConfigStorage>& Shared() {
    static std::unique_ptr<WidgetsConfigStorage> shared;
    // Registered once, on the first call. After a reset the pointer is null and the next
    // Instance() builds a new storage, so registrations made through RegisterWidget from outside
    // have to be repeated.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] { shared.reset(); });
    return shared;
}

void RegisterBuiltInTemplates() {
    static bool done = false;
    if (done)
        return;
    // Set before the registrations run, so a LoadProtoform call made from inside one of them
    // returns here at once instead of recursing.
    done = true;
    RegisterGeneralWidgetTemplates();
    RegisterSpecialWidgetTemplates();
    ColorSchemes::RegisterColorSchemeWidgetTemplate();
    RegisterDevMenuTemplate();
    RegisterCameraUtilitiesTemplate();
}

} // namespace

WidgetsConfigStorage& WidgetsConfigStorage::Instance() {
    if (!Shared())
        Shared().reset(new WidgetsConfigStorage());
    // Valid until the next process reset; fetch it again rather than keeping the reference.
    return *Shared();
}

WidgetsConfigStorage::WidgetsConfigStorage() {
    // The storage keeps its own copy of each template, so a later RegisterTemplate under the same
    // name does not change a type registered here.
    RegisterWidget<AbTestModel>(LoadProtoform("AbTestWidget"));
    RegisterWidget<ButtonModel>(LoadProtoform("ButtonWidget"));
    RegisterWidget<ColorSchemes::ColorSchemeModel>(LoadProtoform("ColorSchemeWidget"));
    RegisterWidget<ColorModel>(LoadProtoform("ColorWidget"));
    RegisterWidget<DropdownModel>(LoadProtoform("DropdownWidget"));
    RegisterWidget<DoubleButtonModel>(LoadProtoform("DoubleButtonWidget"));
    // The three input models share one template, so its view has to cope with text, integer and
    // float models alike.
    RegisterWidget<FloatInputModel>(LoadProtoform("InputWidget"));
    RegisterWidget<InputModel>(LoadProtoform("InputWidget"));
    RegisterWidget<IntInputModel>(LoadProtoform("InputWidget"));
    RegisterWidget<RadioModel>(LoadProtoform("RadioWidget"));
    RegisterWidget<SeparatorModel>(LoadProtoform("SeparatorWidget"));
    RegisterWidget<SliderModel>(LoadProtoform("SliderWidget"));
    RegisterWidget<SwitchModel>(LoadProtoform("SwitchWidget"));
    RegisterWidget<TransformModel>(LoadProtoform("TransformWidget"));
    RegisterWidget<TumblerModel>(LoadProtoform("TumblerWidget"));
    RegisterWidget<Vector2Model>(LoadProtoform("Vector2Widget"));
    RegisterWidget<Vector3Model>(LoadProtoform("Vector3Widget"));
    RegisterWidget<WidgetGroupModel>(LoadProtoform("WidgetGroup"));
    RegisterWidget<BuildInfoModel>(LoadProtoform("BuildInfoWidget"));
    RegisterWidget<CameraUtilitiesModel>(LoadProtoform("CameraUtilsWidget"));
}

WidgetProtoform WidgetsConfigStorage::GetProtoform(std::type_index type) const {
    auto it = protoforms.find(type);
    // An unknown type gives an empty function; test it before calling.
    return it == protoforms.end() ? WidgetProtoform() : it->second;
}

void WidgetsConfigStorage::RegisterTemplate(const std::string& name, WidgetProtoform protoform) {
    // Assignment, so the last registration of a name wins.
    Templates()[name] = std::move(protoform);
}

WidgetProtoform WidgetsConfigStorage::LoadProtoform(const std::string& path) {
    RegisterBuiltInTemplates();
    auto it = Templates().find(path);
    if (it == Templates().end()) {
        General::CustomDebug::LogError("UA menu template not found: " + path);
        // The constructor stores this empty result like any other, so a missing template shows up
        // later as an empty protoform for its model type.
        return {};
    }
    return it->second;
}

} // namespace Modules::UaMenu
