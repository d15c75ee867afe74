#pragma once

#include "engine/curves/Gradient.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvo {
class Material;
class UiButton;
class UiDropdown;
class UiTextureImage;
class Transform;
class SceneObject;
} // namespace Orvo

namespace Modules::DevMenu {
class UIColorWidget;
}

// The first generation's colour-scheme editor: alternative colourings of scene elements tried while the game
// runs. Edits live in memory only.
namespace Modules::ColorSchemeEditor {

enum class SchemeType : int {
    None = 0,
    Material = 1,
    UiImage = 2,
    LineRenderer = 3,
    TextMesh = 4,
    RichText = 5
};

// What a scheme colours: a component, or a material.
struct SchemeTarget {
    Orvo::Ref<Orvo::Component> component;
    std::shared_ptr<Orvo::Material> material;
    bool IsSet() const { return component.Get() || material; }
};

struct ColorSchemePreset {
    std::string PresetAlias;
    std::vector<Orvo::Color> Colors;
    Orvo::Gradient Gradient;
    bool IsFolded = false;
    ColorSchemePreset() = default;
    explicit ColorSchemePreset(int colorsNumber)
        : Colors(static_cast<std::size_t>(colorsNumber), Orvo::Color::white()) {}
};

class IColorAccess {
public:
    virtual ~IColorAccess() = default;
    virtual bool IsGradientApplicable() const = 0;
    virtual int ColorsCount() const = 0;
    virtual void SetColor(const SchemeTarget& target, const std::vector<Orvo::Color>& colors) = 0;
    virtual std::optional<std::vector<Orvo::Color>> GetColor(const SchemeTarget& target) = 0;
    virtual std::string GetColorFieldNameByIndex(int index) const = 0;
    virtual void SetGradient(const SchemeTarget& target, const Orvo::Gradient& gradient) = 0;
    virtual std::optional<Orvo::Gradient> GetGradient(const SchemeTarget& target) = 0;
};

// Settings-asset base for targets no built-in accessor serves: one slot, colours nothing.
class SchemeAdapter : public IColorAccess {
public:
    bool IsGradientApplicable() const override { return false; }
    int ColorsCount() const override { return 1; }
    void SetColor(const SchemeTarget&, const std::vector<Orvo::Color>&) override {}
    std::optional<std::vector<Orvo::Color>> GetColor(const SchemeTarget&) override { return std::nullopt; }
    std::string GetColorFieldNameByIndex(int) const override { return "Color"; }
    void SetGradient(const SchemeTarget&, const Orvo::Gradient&) override {}
    std::optional<Orvo::Gradient> GetGradient(const SchemeTarget&) override { return std::nullopt; }
};

// Colours a material's named colour properties, one slot per name.
class MaterialSchemeAdapter : public SchemeAdapter {
public:
    std::vector<std::string> shaderProperties;
    int ColorsCount() const override { return static_cast<int>(shaderProperties.size()); }
    void SetColor(const SchemeTarget& target, const std::vector<Orvo::Color>& colors) override;
    std::optional<std::vector<Orvo::Color>> GetColor(const SchemeTarget& target) override;
    std::string GetColorFieldNameByIndex(int index) const override;
};

// Marks a component as coloured by every scheme with this id.
class ColorSchemeTargetMarker : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::Component> target;
    int id = 0;
    Orvo::Component* Target() const { return target.Get(); }
    int Id() const { return id; }
    // The enabled markers of the loaded scenes.
    static std::vector<ColorSchemeTargetMarker*> All();
    void OnEnable() override;
    void OnDisable() override;
};

class ColorScheme {
public:
    ColorScheme(std::string schemeName = {}, int schemeId = -1);

    std::string schemeName;
    SchemeType schemeType = SchemeType::None;
    SchemeTarget target;
    int targetId = 0;
    std::shared_ptr<SchemeAdapter> schemeAdapter;
    std::vector<ColorSchemePreset> colorSchemes;
    int schemeId = -1;
    std::optional<ColorSchemePreset> originalPreset;

    std::vector<ColorSchemePreset>& Presets() { return colorSchemes; }
    // None with a material target reads (and becomes) Material.
    SchemeType GetSchemeType();
    IColorAccess* ColorAccess();
    bool IsNeedDrawSchemeAdapter() const;
    bool IsNeedDrawGradient();

    void Apply(const ColorSchemePreset& preset);
    void RevertChanges();

private:
    std::vector<SchemeTarget> Targets() const;
    // The colours every coloured target had before the first application, target by target.
    std::vector<std::pair<SchemeTarget, ColorSchemePreset>> originals;
};

struct ColorSchemeStorage {
    std::vector<std::shared_ptr<ColorScheme>> schemes;
    std::vector<std::shared_ptr<ColorScheme>>& Schemes() { return schemes; }
    static std::string FileName() { return "ColorSchemeStorage"; }
    int GetMaxSchemeId() const;
    static ColorSchemeStorage& Instance();
    static bool DoesInstanceExist();
    static void SetInstance(std::shared_ptr<ColorSchemeStorage> storage);
};

// The developer menu's view of the schemes: pick a scheme, a preset and a slot, edit the colour, see it
// applied at once.
class UIColorSchemesWidget : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::UiDropdown> schemesList, presetsList, propertiesList;
    Orvo::Ref<DevMenu::UIColorWidget> colorWidget;
    Orvo::Ref<Orvo::UiButton> revertButton;
    Orvo::Ref<Orvo::UiTextureImage> gradientImage;
    ColorScheme* currentScheme = nullptr;
    ColorSchemePreset* currentPreset = nullptr;
    int currentAdapterProperty = -1;
    std::function<void(Orvo::Color, int)> onColorChangedCallback;
    bool hackPickerTrigger = false;

    void Init(std::function<void(Orvo::Color, int)> onChange);
    void LateUpdate() override;
    void OnDestroy() override;
    void OnChangeColorScheme(int index);
    void OnChangePreset(int index);
    void OnAdapterPropertyChanged(int index);
    void OnColorChanged(Orvo::Color color);
    void OnRevertPreset();

private:
    void SetupSchemeControls();
    void ShowGradient();
};

Orvo::SceneObject& BuildColorSchemesView(Orvo::Transform& parent);

} // namespace Modules::ColorSchemeEditor
