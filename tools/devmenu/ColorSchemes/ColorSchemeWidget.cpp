/*
 * Lets a developer recolour the colour schemes at run time, working on copies of the presets. The
 * view's Init copies the schemes out of ColorSchemeManager, builds the models for the lists and
 * the colour control, then selects scheme 0. From there a choice runs downward: a scheme refills
 * presets and targets, a target refills parameters, and a preset or parameter reloads the colour
 * control. Edits return through OnColorChanged into the current copy. The model holds no colours
 * itself, so PopulateData has an effect only after the view's Init has made the copies.
 */
#include "tools/devmenu/ColorSchemes/ColorSchemeWidget.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "framework/platform/ColorSchemes/ColorSchemeManager.h"
#include "framework/platform/Serialization/ColorConverter.h"
#include "tools/devmenu/UaMenu/Labels.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"
#include "tools/devmenu/UaMenu/WidgetsConfigStorage.h"
#include "tools/devmenu/Widgets/UiKit.h"

namespace Modules::UaMenu::ColorSchemes {

using Vrex::Serialization::QuillsonJson::ColorConverter;

const std::vector<std::shared_ptr<ColorScheme>>* ColorSchemeModel::ColorSchemes() const {
    ColorSchemeView* view = ViewAs<ColorSchemeView>();
    return view ? &view->colorSchemes : nullptr;
}

void ColorSchemeModel::PopulateData(const Orvo::Json& stored) {
    ColorSchemeView* view = ViewAs<ColorSchemeView>();
    // Expects the bare array. ToJson returns an object that holds this array under "ColorSchemes";
    // passing that whole object here would do nothing.
    if (!view || !stored.is_array())
        return;
    for (const Orvo::Json& s : stored) {
        if (!s.is_object() || !s.contains("id") || !s["id"].is_string())
            continue;
        std::shared_ptr<ColorScheme> scheme;
        // The search runs on after a match, so with duplicate ids the last copy wins. Without a
        // match the pointer stays null and the stored scheme is skipped.
        for (const auto& copy : view->colorSchemes)
            if (copy->id == s["id"].get<std::string>())
                scheme = copy;
        if (!scheme || !s.contains("presets") || !s["presets"].is_array())
            continue;
        for (const Orvo::Json& p : s["presets"]) {
            if (!p.is_object() || !p.contains("id") || !p["id"].is_string() || !p.contains("colors") ||
                !p["colors"].is_object())
                continue;
            for (const auto& preset : scheme->presets) {
                if (preset->id != p["id"].get<std::string>())
                    continue;
                for (auto c = p["colors"].begin(); c != p["colors"].end(); ++c) {
                    if (!preset->HasColor(c.key()))
                        continue;
                    scheme->SetColor(*preset, c.key(), ColorConverter::ReadJson<Orvo::Color>(c.value()));
                }
            }
        }
    }
}

Orvo::OrderedJson ColorSchemeModel::ToJson() const {
    // Every colour of every copy is written, edited or not. Without a view the array stays empty,
    // but the "ColorSchemes" key is still there.
    Orvo::OrderedJson schemes = Orvo::OrderedJson::array();
    if (const auto* copies = ColorSchemes()) {
        for (const auto& scheme : *copies) {
            Orvo::OrderedJson presets = Orvo::OrderedJson::array();
            for (const auto& preset : scheme->presets) {
                Orvo::OrderedJson colors = Orvo::OrderedJson::object();
                for (const auto& [colorId, color] : preset->colors)
                    colors[colorId] = ColorConverter::WriteJson(color);
                presets.push_back({{"id", preset->id}, {"colors", std::move(colors)}});
            }
            schemes.push_back({{"id", scheme->id}, {"presets", std::move(presets)}});
        }
    }
    return Orvo::OrderedJson{{"ColorSchemes", std::move(schemes)}};
}

namespace {

// Completes the model, callback included, before the view's Init sees it. A missing view still
// yields a usable model, which Refill needs because it takes the model by reference.
std::shared_ptr<DropdownModel> MakeList(const char* caption, DropdownView* view,
                                        std::function<void(int)> onIndex) {
    auto model = std::make_shared<DropdownModel>();
    model->SetLabel(caption);
    model->onIndexChange = std::move(onIndex);
    if (view) {
        model->widgetInstance = view;
        view->Init(model.get());
    }
    return model;
}

// New names, then the index through -1 so the list's callback runs even for an unchanged index.
void Refill(DropdownModel& list, std::vector<std::string> names, int index) {
    // For the parameter list, -1 reaches OnPropertyChanged, which stores it, and UpdateColorWidget
    // returns early; the real index then follows and loads the colour. The preset and target
    // handlers reject -1 outright.
    list.SetOptions(std::move(names));
    list.SetValue(-1);
    list.SetValue(index);
}

} // namespace

void ColorSchemeView::Init(WidgetModel* model) {
    colorSchemeModel = dynamic_cast<ColorSchemeModel*>(model);
    ColorSchemeManager* manager = ColorSchemeManager::Instance();
    if (!manager || manager->colorSchemes.empty()) {
        sceneObject().SetActive(false);
        return;
    }
    // Presets are cloned because their colours get edited, while the targets stay shared with the
    // asset. The order must be kept: UpdateColorWidget finds the asset's preset by its index in
    // the copy.
    for (const auto& original : manager->colorSchemes) {
        auto copy = std::make_shared<ColorScheme>(original->displayName);
        copy->id = original->id;
        copy->targets = original->targets;
        for (const auto& p : original->presets) {
            auto preset = std::make_shared<ColorSchemePreset>(*p);
            copy->presets.push_back(std::move(preset));
        }
        copy->activePreset = 0;
        colorSchemes.push_back(std::move(copy));
    }

    colorWidgetModel = std::make_shared<ColorModel>();
    colorWidgetModel->SetLabel(Labels::Color);
    colorWidgetModel->SetValue(Orvo::Color::white());
    colorWidgetModel->SetIsCollapsed(true);
    if (ColorView* view = colorWidget.Get()) {
        colorWidgetModel->widgetInstance = view;
        colorWidgetModel->onChange = [this](Orvo::Color c) { OnColorChanged(c); };
        view->Init(colorWidgetModel.get());
    }
    // These three models must exist before OnColorSchemeChanged runs, because the refills
    // dereference them without a check.
    presetsModel = MakeList(Labels::Preset, presetsList.Get(), [this](int i) { OnPresetChanged(i); });
    targetsModel = MakeList(Labels::Target, targetsList.Get(), [this](int i) { OnTargetChanged(i); });
    propertiesModel =
        MakeList(Labels::Parameter, propertiesList.Get(), [this](int i) { OnPropertyChanged(i); });

    if (colorSchemes.size() == 1) {
        if (DropdownView* list = schemesList.Get())
            list->sceneObject().SetActive(false);
        OnColorSchemeChanged(0);
    } else {
        schemesModel = std::make_shared<DropdownModel>();
        schemesModel->SetLabel(Labels::ColorScheme);
        schemesModel->onIndexChange = [this](int i) { OnColorSchemeChanged(i); };
        DropdownView* list = schemesList.Get();
        if (list)
            schemesModel->widgetInstance = list;
        // The names follow the order in which the copies were made, so a list index is also an
        // index into colorSchemes.
        std::vector<std::string> names;
        for (const auto& s : manager->colorSchemes)
            names.push_back(s->displayName);
        schemesModel->SetOptions(names);
        schemesModel->SetValue(0);
        // Called directly so that the first fill does not depend on SetValue reporting a change; a
        // second run just refills the same lists.
        OnColorSchemeChanged(0);
        if (list)
            list->Init(schemesModel.get());
    }
    // Set last: until now OnColorChanged has ignored calls, so filling the controls could not
    // write into the copies.
    isInitialized = true;
}

void ColorSchemeView::OnColorSchemeChanged(int index) {
    if (index < 0 || index >= static_cast<int>(colorSchemes.size()))
        return;
    currentScheme = colorSchemes[index];
    std::vector<std::string> presets, targets;
    for (const auto& p : currentScheme->presets)
        presets.push_back(p->displayName);
    for (const auto& t : currentScheme->targets)
        targets.push_back(t->displayName);
    // During the preset refill currentTarget is null on the first run, or still the previous
    // scheme's. UpdateColorWidget then stops early or shows a colour that the target refill below
    // replaces.
    Refill(*presetsModel, presets, currentScheme->activePreset);
    Refill(*targetsModel, targets, 0);
}

void ColorSchemeView::OnPresetChanged(int index) {
    if (!currentScheme || index < 0 || index >= static_cast<int>(currentScheme->presets.size()))
        return;
    currentPreset = currentScheme->presets[index];
    currentScheme->SetActivePreset(index);
    UpdateColorWidget();
}

void ColorSchemeView::OnTargetChanged(int index) {
    if (!currentScheme || index < 0 || index >= static_cast<int>(currentScheme->targets.size()))
        return;
    currentTarget = currentScheme->targets[index];
    // Starts again at parameter 0, since the old index may not exist in this target. The refill
    // reaches UpdateColorWidget through OnPropertyChanged, so no direct call is needed.
    Refill(*propertiesModel, currentTarget->ShaderParams(), 0);
}

void ColorSchemeView::OnPropertyChanged(int index) {
    currentParameterIndex = index;
    UpdateColorWidget();
}

void ColorSchemeView::UpdateColorWidget() {
    if (!currentScheme || !currentPreset || !currentTarget || !colorWidgetModel)
        return;
    if (currentParameterIndex < 0 ||
        currentParameterIndex >= static_cast<int>(currentTarget->ShaderParams().size()))
        return;
    std::string colorId = currentTarget->GetColorId(currentParameterIndex);
    if (!currentPreset->HasColor(colorId))
        return;
    // The asset's own colour, before any edit, is what the revert control goes back to.
    if (auto original = ColorSchemeManager::GetScheme(currentScheme->id)) {
        // The preset's position in the copy is used to look it up in the asset. With presets A, B,
        // C and B current, the index is 1 and the default comes from the asset's second preset. If
        // nothing matches, -1 skips the default.
        int presetIndex = -1;
        for (std::size_t i = 0; i < currentScheme->presets.size(); ++i)
            if (currentScheme->presets[i] == currentPreset)
                presetIndex = static_cast<int>(i);
        if (presetIndex >= 0 && presetIndex < static_cast<int>(original->presets.size()) &&
            original->presets[presetIndex]->HasColor(colorId))
            colorWidgetModel->SetDefaultColor(original->presets[presetIndex]->GetColor(colorId));
    }
    colorWidgetModel->SetValue(currentPreset->GetColor(colorId));
}

void ColorSchemeView::OnColorChanged(Orvo::Color color) {
    if (!currentScheme || !currentPreset || !currentTarget || !isInitialized)
        return;
    currentScheme->SetColor(*currentPreset, *currentTarget, currentParameterIndex, color);
}

void RegisterColorSchemeWidgetTemplate() {
    // The factory just builds and links the parts; models are attached later, in Init. The
    // children are created in the order scheme, preset, target, parameter, colour.
    WidgetsConfigStorage::RegisterTemplate("ColorSchemeWidget", [](Orvo::Transform& parent) -> WidgetView* {
        Orvo::SceneObject& root = UiKit::Column(parent, "ColorSchemeWidget", 4);
        ColorSchemeView& view = root.AddComponent<ColorSchemeView>();
        auto list = [&root] {
            return dynamic_cast<DropdownView*>(
                WidgetsConfigStorage::LoadProtoform("DropdownWidget")(root.transform()));
        };
        view.schemesList = list();
        view.presetsList = list();
        view.targetsList = list();
        view.propertiesList = list();
        view.colorWidget =
            dynamic_cast<ColorView*>(WidgetsConfigStorage::LoadProtoform("ColorWidget")(root.transform()));
        // The colour widget's own revert control serves as the scheme's revert button.
        return &view;
    });
}

} // namespace Modules::UaMenu::ColorSchemes
