/*
 * Applies alternative colourings to scene elements at run time and drives the menu panel that
 * edits them. A scheme picks an accessor for its kind of target, resolves its targets, and passes
 * the chosen preset's colours and gradient through that accessor. Before a target is first
 * coloured its own look is recorded, and reverting depends on that record. The widget holds plain
 * pointers to the current scheme and preset inside the shared storage, so both must stay in place
 * while selected. A colour edit is written into the preset first and then applied as a whole.
 */
#include "tools/devmenu/ColorSchemeEditor/ColorSchemeEditor.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTextureImage.h"
#include "framework/core/Debug/CustomDebug.h"
#include "tools/devmenu/DevMenu/DevWidgetViews.h"
#include "tools/devmenu/UaMenu/ShaderUtils.h"
#include "tools/devmenu/Widgets/UiKit.h"

#include <algorithm>
#include <map>

namespace Modules::ColorSchemeEditor {

using namespace Orvo;

namespace {

// An empty list gives fully transparent black, so a preset without colours makes a graphic
// invisible rather than leaving it unchanged.
Color FirstOr(const std::vector<Color>& colors) {
    return colors.empty() ? Color{0, 0, 0, 0} : colors[0];
}

// One slot "Color" on a graphic of kind G (an image, or a label for both text kinds).
template <class G>
class GraphicColorAccess : public IColorAccess {
public:
    bool IsGradientApplicable() const override { return false; }
    int ColorsCount() const override { return 1; }
    void SetColor(const SchemeTarget& target, const std::vector<Color>& colors) override {
        // The cast gives null both for an empty reference and for a component of another kind, so
        // a mismatched target is skipped.
        if (G* g = dynamic_cast<G*>(target.component.Get()))
            g->SetColor(FirstOr(colors));
    }
    std::optional<std::vector<Color>> GetColor(const SchemeTarget& target) override {
        if (G* g = dynamic_cast<G*>(target.component.Get()))
            return std::vector<Color>{g->color()};
        return std::nullopt;
    }
    std::string GetColorFieldNameByIndex(int) const override { return "Color"; }
    void SetGradient(const SchemeTarget&, const Gradient&) override {}
    std::optional<Gradient> GetGradient(const SchemeTarget&) override { return std::nullopt; }
};

// Slot 0 is the start of the line and slot 1 its end; GetColor returns them in the same order, so
// a recorded list can be passed straight back to SetColor.
class LineRendererColorAccess : public IColorAccess {
public:
    bool IsGradientApplicable() const override { return true; }
    int ColorsCount() const override { return 2; }
    void SetColor(const SchemeTarget& target, const std::vector<Color>& colors) override {
        LineRenderer* line = dynamic_cast<LineRenderer*>(target.component.Get());
        if (!line)
            return;
        // Only the supplied slots are written: one colour changes the start and leaves the end as
        // it was.
        if (!colors.empty())
            line->style.startColor = colors[0];
        if (colors.size() >= 2)
            line->style.endColor = colors[1];
    }
    std::optional<std::vector<Color>> GetColor(const SchemeTarget& target) override {
        if (LineRenderer* line = dynamic_cast<LineRenderer*>(target.component.Get()))
            return std::vector<Color>{line->style.startColor, line->style.endColor};
        return std::nullopt;
    }
    std::string GetColorFieldNameByIndex(int index) const override {
        return index == 0 ? "StartColor" : index == 1 ? "EndColor" : "";
    }
    void SetGradient(const SchemeTarget& target, const Gradient& gradient) override {
        if (LineRenderer* line = dynamic_cast<LineRenderer*>(target.component.Get()))
            line->style.colorGradient = gradient;
    }
    std::optional<Gradient> GetGradient(const SchemeTarget& target) override {
        LineRenderer* line = dynamic_cast<LineRenderer*>(target.component.Get());
        if (!line)
            return std::nullopt;
        // A line without a gradient reads as a default one, which leaves nullopt to mean that the
        // target is no line renderer.
        return line->style.colorGradient.value_or(Gradient{});
    }
};

// The accessors hold no state, so one static instance of each serves every scheme and callers must
// not delete the pointer. None and Material yield null, which sends ColorAccess on to the scheme's
// own adapter.
IColorAccess* BuiltInAccess(SchemeType type) {
    static GraphicColorAccess<UiImage> image;
    static GraphicColorAccess<UiLabel> text, richText;
    static LineRendererColorAccess line;
    switch (type) {
    case SchemeType::UiImage:
        return &image;
    case SchemeType::TextMesh:
        return &text;
    case SchemeType::RichText:
        return &richText;
    case SchemeType::LineRenderer:
        return &line;
    default:
        return nullptr;
    }
}

// A function-local static is built on first use, so the list exists whenever the first marker
// registers, whatever the order of static initialisation.
std::vector<ColorSchemeTargetMarker*>& Markers() {
    static std::vector<ColorSchemeTargetMarker*> markers;
    return markers;
}

std::shared_ptr<ColorSchemeStorage>& CachedStorage() {
    static std::shared_ptr<ColorSchemeStorage> storage;
    // Being static, the reset callback is registered once, on the first call. It is declared after
    // the storage and so is destroyed before it.
    static const Orvo::ProcessState::Registration reset =
        Orvo::ProcessState::OnReset([] { storage.reset(); });
    return storage;
}

template <class C>
SceneObject* ObjectOf(const Ref<C>& ref) {
    C* c = ref.Get();
    return c ? &c->sceneObject() : nullptr;
}

void SetActive(SceneObject* o, bool active) {
    if (o)
        o->SetActive(active);
}

} // namespace

// ---- accessors

void MaterialSchemeAdapter::SetColor(const SchemeTarget& target, const std::vector<Color>& colors) {
    if (!target.material)
        return;
    // Names and colours pair up by position and the shorter list ends the loop: three properties
    // with two colours set the first two and leave the third alone.
    for (std::size_t i = 0; i < shaderProperties.size() && i < colors.size(); ++i)
        target.material->SetColor(shaderProperties[i], colors[i]);
}

std::optional<std::vector<Color>> MaterialSchemeAdapter::GetColor(const SchemeTarget& target) {
    if (!target.material)
        return std::nullopt;
    // One colour is read per property, in list order, so the result lines up with SetColor when it
    // is written back.
    std::vector<Color> colors;
    for (const auto& name : shaderProperties)
        colors.push_back(target.material->GetColor(name));
    return colors;
}

std::string MaterialSchemeAdapter::GetColorFieldNameByIndex(int index) const {
    return index >= 0 && index < static_cast<int>(shaderProperties.size()) ? shaderProperties[index] : "";
}

// ---- markers

std::vector<ColorSchemeTargetMarker*> ColorSchemeTargetMarker::All() {
    // Returns a copy, so a marker being enabled or disabled does not disturb a caller's loop. The
    // pointers are not owned.
    return Markers();
}

void ColorSchemeTargetMarker::OnEnable() {
    Markers().push_back(this);
}

void ColorSchemeTargetMarker::OnDisable() {
    // Pairs with OnEnable, so a disabled marker leaves no pointer behind in the list.
    std::erase(Markers(), this);
}

// ---- scheme

ColorScheme::ColorScheme(std::string name, int id) : schemeName(std::move(name)), schemeId(id) {
    Log::Info("add scheme with " + std::to_string(id));
}

// The deduced type is stored, so this getter can change the scheme.
SchemeType ColorScheme::GetSchemeType() {
    if (schemeType == SchemeType::None && target.material)
        schemeType = SchemeType::Material;
    return schemeType;
}

// A built-in accessor wins over schemeAdapter. The result is null when the type has no built-in
// one and no adapter is set, so callers must check it.
IColorAccess* ColorScheme::ColorAccess() {
    if (IColorAccess* access = BuiltInAccess(GetSchemeType()))
        return access;
    return schemeAdapter.get();
}

// Reads the stored type without deducing it: a scheme still at None answers false even with a
// material target, until GetSchemeType has run.
bool ColorScheme::IsNeedDrawSchemeAdapter() const {
    return schemeType != SchemeType::None && !BuiltInAccess(schemeType);
}

bool ColorScheme::IsNeedDrawGradient() {
    IColorAccess* access = ColorAccess();
    return access && access->IsGradientApplicable();
}

// Id 0 means the scheme's own target. Any other id ignores that target and collects the enabled
// markers carrying the id, which may be none.
std::vector<SchemeTarget> ColorScheme::Targets() const {
    if (targetId == 0)
        return {target};
    std::vector<SchemeTarget> marked;
    for (ColorSchemeTargetMarker* m : ColorSchemeTargetMarker::All())
        if (m->Id() == targetId && m->Target())
            marked.push_back(SchemeTarget{Ref<Component>(m->Target()), nullptr});
    return marked;
}

// Recording comes before painting, because painting overwrites the values to be recorded. If a red
// image is given a blue preset and then a green one, the first call records red, the second finds
// the target known, and reverting brings back red.
void ColorScheme::Apply(const ColorSchemePreset& preset) {
    IColorAccess* access = ColorAccess();
    if (!access)
        return;
    std::vector<SchemeTarget> targets = Targets();
    // The colours of what is actually coloured are kept, each the first time it is coloured: with a marker id
    // those are the marked targets, not the scheme's own target.
    for (const SchemeTarget& t : targets) {
        // A target is recognised by the identity of its component and material together, not by
        // its colours.
        bool known = std::any_of(originals.begin(), originals.end(), [&t](const auto& o) {
            return o.first.component.Get() == t.component.Get() && o.first.material == t.material;
        });
        if (known)
            continue;
        std::vector<Color> colors = access->GetColor(t).value_or(std::vector<Color>{});
        ColorSchemePreset original(static_cast<int>(colors.size()));
        original.Colors = colors;
        if (auto g = access->GetGradient(t))
            original.Gradient = *g;
        // Holds the look of the first recorded target only. RevertChanges uses it just as a sign
        // that Apply has run; the values it restores come from originals.
        if (!originalPreset)
            originalPreset = original;
        originals.emplace_back(t, std::move(original));
    }
    // With no target found, an empty preset still marks the scheme as having been applied.
    if (!originalPreset) {
        ColorSchemePreset none(0);
        originalPreset = none;
    }
    for (const SchemeTarget& t : targets) {
        access->SetColor(t, preset.Colors);
        access->SetGradient(t, preset.Gradient);
    }
}

void ColorScheme::RevertChanges() {
    IColorAccess* access = ColorAccess();
    if (!access || !originalPreset)
        return;
    // The records are kept, so reverting can be repeated and a later Apply does not record the
    // targets anew.
    for (const auto& [t, original] : originals) {
        access->SetColor(t, original.Colors);
        access->SetGradient(t, original.Gradient);
    }
}

// ---- storage

int ColorSchemeStorage::GetMaxSchemeId() const {
    // Null entries are skipped: ids 3 and 7 with a null between them give 7, and an empty list
    // gives -1.
    int best = -1;
    for (const auto& s : schemes)
        if (s)
            best = std::max(best, s->schemeId);
    return best;
}

// The first call without a storage creates an empty one and keeps it, so the warning is not
// repeated on each call. The reference holds until SetInstance or the reset callback replaces the
// storage.
ColorSchemeStorage& ColorSchemeStorage::Instance() {
    std::shared_ptr<ColorSchemeStorage>& cached = CachedStorage();
    if (!cached) {
        // Schemes name scene objects, so they are set up in code; there is no stored asset to read.
        General::CustomDebug::LogWarning("No instance of " + FileName() + " found, using default values");
        cached = std::make_shared<ColorSchemeStorage>();
    }
    return *cached;
}

// Checks without creating, unlike Instance.
bool ColorSchemeStorage::DoesInstanceExist() {
    return CachedStorage() != nullptr;
}

void ColorSchemeStorage::SetInstance(std::shared_ptr<ColorSchemeStorage> storage) {
    // Passing null drops the current storage, and the next Instance call starts an empty one.
    CachedStorage() = std::move(storage);
}

// ---- widget

void UIColorSchemesWidget::Init(std::function<void(Color, int)> onChange) {
    auto& schemes = ColorSchemeStorage::Instance().Schemes();
    // With no schemes the panel hides itself, and neither the handlers nor the callback are set
    // up.
    if (schemes.empty()) {
        sceneObject().SetActive(false);
        return;
    }
    for (UiDropdown* d : {schemesList.Get(), presetsList.Get(), propertiesList.Get()})
        if (d)
            d->ClearOptions();
    if (UiDropdown* d = schemesList.Get())
        d->onValueChanged += [this](int i) { OnChangeColorScheme(i); };
    if (UiDropdown* d = presetsList.Get())
        d->onValueChanged += [this](int i) { OnChangePreset(i); };
    if (UiDropdown* d = propertiesList.Get())
        d->onValueChanged += [this](int i) { OnAdapterPropertyChanged(i); };
    if (UiButton* b = revertButton.Get())
        b->onClick += [this] { OnRevertPreset(); };
    if (UiDropdown* d = schemesList.Get()) {
        std::vector<std::string> names;
        // A null scheme still gets an entry, so that a dropdown index is also the index into the
        // schemes.
        for (const auto& s : schemes)
            names.push_back(s ? s->schemeName : "");
        d->AddOptions(names);
        // Set silently, because the first selection is made in LateUpdate.
        d->SetValueWithoutNotify(0);
    }
    onColorChangedCallback = std::move(onChange);
    if (DevMenu::UIColorWidget* c = colorWidget.Get())
        c->Init("", Color::white(), [this](Color color) { OnColorChanged(color); });
}

void UIColorSchemesWidget::LateUpdate() {
    if (hackPickerTrigger)
        return;
    // Makes this a one-time step: the first late update selects scheme 0, which also applies its
    // first preset if it has one.
    hackPickerTrigger = true;
    OnChangeColorScheme(0);
    if (currentScheme && !currentScheme->Presets().empty()) {
        OnChangePreset(0);
        OnAdapterPropertyChanged(0);
    }
}

void UIColorSchemesWidget::OnChangeColorScheme(int index) {
    auto& schemes = ColorSchemeStorage::Instance().Schemes();
    if (index < 0 || index >= static_cast<int>(schemes.size()))
        return;
    // Not owned; the storage keeps the scheme alive.
    currentScheme = schemes[index].get();
    SetupSchemeControls();
    if (currentScheme && currentPreset) {
        currentScheme->Apply(*currentPreset);
        ShowGradient();
    }
}

void UIColorSchemesWidget::ShowGradient() {
    IColorAccess* access = currentScheme ? currentScheme->ColorAccess() : nullptr;
    if (access && access->IsGradientApplicable() && currentPreset)
        if (UiTextureImage* image = gradientImage.Get())
            image->SetTexture(
                UaMenu::ShaderUtils::GenerateTextureFromGradient(currentPreset->Gradient, 256, 8));
}

void UIColorSchemesWidget::SetupSchemeControls() {
    if (!currentScheme)
        return;
    auto& presets = currentScheme->Presets();
    if (presets.empty()) {
        // Without this, the pointer would still lead to a preset of the scheme chosen before, and
        // OnChangeColorScheme would apply it to this one.
        currentPreset = nullptr;
        currentAdapterProperty = -1;
        SetActive(ObjectOf(presetsList), false);
    } else {
        // Points into the scheme's vector, so adding or removing presets can leave it dangling
        // until a preset is selected again.
        currentPreset = &presets[0];
        if (UiDropdown* d = presetsList.Get()) {
            std::vector<std::string> names;
            for (const auto& p : presets)
                names.push_back(p.PresetAlias);
            d->ClearOptions();
            d->AddOptions(names);
            d->SetValueWithoutNotify(0);
        }
        // A single preset leaves nothing to choose, so the list shows only from two upwards.
        SetActive(ObjectOf(presetsList), presets.size() > 1);
    }
    IColorAccess* access = currentScheme->ColorAccess();
    if (access && currentPreset && access->ColorsCount() > 0) {
        if (UiDropdown* d = propertiesList.Get()) {
            std::vector<std::string> names;
            for (int i = 0; i < access->ColorsCount(); ++i)
                names.push_back(access->GetColorFieldNameByIndex(i));
            d->ClearOptions();
            d->AddOptions(names);
            d->SetValueWithoutNotify(0);
        }
        SetActive(ObjectOf(propertiesList), true);
        // The dropdown was set silently, so the slot, the label and the picker colour are brought
        // up to date here.
        OnAdapterPropertyChanged(0);
    } else {
        SetActive(ObjectOf(propertiesList), false);
    }
    SetActive(ObjectOf(gradientImage), access && access->IsGradientApplicable());
}

void UIColorSchemesWidget::OnChangePreset(int index) {
    if (!currentScheme || index < 0 || index >= static_cast<int>(currentScheme->Presets().size()))
        return;
    currentPreset = &currentScheme->Presets()[index];
    if (UiDropdown* d = propertiesList.Get())
        d->SetValueWithoutNotify(0);
    // Applying again is harmless to the recorded originals, since known targets are skipped.
    currentScheme->Apply(*currentPreset);
    OnAdapterPropertyChanged(0);
}

void UIColorSchemesWidget::OnAdapterPropertyChanged(int index) {
    currentAdapterProperty = index;
    IColorAccess* access = currentScheme ? currentScheme->ColorAccess() : nullptr;
    DevMenu::UIColorWidget* c = colorWidget.Get();
    if (!c)
        return;
    c->SetLabel(access ? access->GetColorFieldNameByIndex(index) : "");
    // An index beyond the preset's colours leaves the picker's colour as it was, for example slot
    // 1 of a preset holding one colour.
    if (currentPreset && index >= 0 && index < static_cast<int>(currentPreset->Colors.size()))
        c->SetCurrentColor(currentPreset->Colors[index]);
}

void UIColorSchemesWidget::OnColorChanged(Color color) {
    if (!currentScheme)
        return;
    if (onColorChangedCallback) {
        onColorChangedCallback(color, currentScheme->schemeId);
        // The callback is outside code and may change the selection, so the scheme is checked
        // again before use.
        if (!currentScheme)
            return;
    }
    if (!currentPreset || currentAdapterProperty < 0 ||
        currentAdapterProperty >= static_cast<int>(currentPreset->Colors.size()))
        return;
    // The edit goes into the stored preset, so it is still there after switching to another preset
    // and back.
    currentPreset->Colors[currentAdapterProperty] = color;
    currentScheme->Apply(*currentPreset);
}

void UIColorSchemesWidget::OnRevertPreset() {
    // Only the targets go back; the preset keeps its edited colours and shows them again when next
    // applied.
    if (currentScheme && currentScheme->originalPreset)
        currentScheme->RevertChanges();
}

void UIColorSchemesWidget::OnDestroy() {
    // The handlers capture this widget, so they must not outlive it. Clear empties the whole
    // delegate, including handlers added elsewhere.
    for (UiDropdown* d : {schemesList.Get(), presetsList.Get(), propertiesList.Get()})
        if (d)
            d->onValueChanged.Clear();
    if (UiButton* b = revertButton.Get())
        b->onClick.Clear();
}

// Builds the controls and hands them to the widget but does not call Init, which the caller must
// do to fill the lists and connect the handlers.
SceneObject& BuildColorSchemesView(Transform& parent) {
    namespace UiKit = UaMenu::UiKit;
    SceneObject& root = UiKit::Column(parent, "ColorSchemesWidget", 2);
    UIColorSchemesWidget& view = root.AddComponent<UIColorSchemesWidget>();
    SceneObject& lists = UiKit::Row(root.transform(), "Lists");
    UiLabel& title = UiKit::Text(lists.transform(), "Color schemes");
    UiKit::Size(title.sceneObject(), 200, -1, true);
    view.schemesList = &UiKit::Dropdown(lists.transform(), 220);
    view.presetsList = &UiKit::Dropdown(lists.transform(), 200);
    view.propertiesList = &UiKit::Dropdown(lists.transform(), 200);
    view.revertButton = &UiKit::Button(lists.transform(), "Revert", 120);
    SceneObject& gradientRow = UiKit::Row(root.transform(), "Gradient", 30);
    UiTextureImage& gradient =
        UiKit::Element(gradientRow.transform(), "GradientImage").AddComponent<UiTextureImage>();
    UiKit::Size(gradient.sceneObject(), 300, -1, true);
    view.gradientImage = &gradient;
    view.colorWidget = DevMenu::BuildColorView(root.transform()).GetComponent<DevMenu::UIColorWidget>();
    return root;
}

} // namespace Modules::ColorSchemeEditor
