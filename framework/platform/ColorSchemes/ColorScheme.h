#pragma once

#include "engine/json/Json.h"
#include "engine/math/Color.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvo {
class Material;
}

namespace Modules::UaMenu::ColorSchemes {

enum class TargetTypes {
    MaterialSet = 0,
    LineRenderer = 1,
    TrailRenderer = 2,
    SpriteRenderer = 3,
    UiGraphic = 4
};

struct MaterialAdapter {
    std::shared_ptr<Orvo::Material> material;
    // Per slot index, the material colour property that takes the slot's colour.
    std::vector<std::string> shaderParams;
    // The material's shared name: the game's live material of that name takes the colours too.
    std::string materialName = {};
};

struct ColorScheme;
struct Target;

struct MaterialSet {
    std::vector<MaterialAdapter> adapters;
    std::vector<std::string> displayParams;

    // displayParams with each empty name filled by the first adapter property name at that index.
    std::vector<std::string> DisplayNames() const;
    std::vector<std::shared_ptr<Orvo::Material>> Materials() const;
    // Grows or shrinks the slots to the largest adapter, keeping the scheme's presets in step.
    void RecalculateDisplayParams(ColorScheme& colorScheme, Target& target);
};

struct Target {
    static constexpr char IdClue = '.';
    static const std::vector<std::string>& TrailParams();
    static const std::vector<std::string>& SpriteParams();

    std::string displayName;
    std::string id;
    TargetTypes type = TargetTypes::MaterialSet;
    MaterialSet materialSet;

    Target();
    std::vector<std::string> ShaderParams() const;
    // Empty for a negative index or an unknown name.
    std::string GetColorId(int paramIndex) const;
    std::string GetColorId(const std::string& paramName) const;
    static std::string ColorIdToTargetId(const std::string& colorId);
};

struct ColorSchemePreset {
    std::string displayName;
    std::string id;
    std::map<std::string, Orvo::Color> colors;
    // The dictionary as two lists, the form the asset keeps.
    std::vector<std::string> colorKeys;
    std::vector<Orvo::Color> colorVals;

    ColorSchemePreset();
    // Throws std::out_of_range for a colour id the preset does not hold.
    Orvo::Color GetColor(const std::string& colorId) const;
    bool HasColor(const std::string& colorId) const { return colors.count(colorId) > 0; }
    void SetColor(const std::string& colorId, Orvo::Color color);
    void OnBeforeSerialize();
    void OnAfterDeserialize();
};

// Targets to colour and the presets that colour them; every preset holds one colour for each slot of each
// target.
struct ColorScheme {
    std::string displayName;
    std::string id;
    std::vector<std::shared_ptr<Target>> targets;
    std::vector<std::shared_ptr<ColorSchemePreset>> presets;
    int activePreset = 0;

    explicit ColorScheme(std::string displayName = {});
    void AddPreset();
    void RemovePreset(int index);
    void AddTarget(std::shared_ptr<Target> target);
    std::shared_ptr<Target> GetTarget(const std::string& targetId) const;
    void RemoveTarget(const Target& target);
    void AddParamToTarget(const Target& target);
    void RemoveParamFromTarget(const Target& target);
    // Throws std::out_of_range outside the presets; otherwise repaints through the manager.
    void SetActivePreset(int index);
    Orvo::Color GetColor(const std::string& colorId) const;
    void SetColor(ColorSchemePreset& preset, const Target& target, int paramIndex, Orvo::Color color);
    void SetColor(ColorSchemePreset& preset, const std::string& colorId, Orvo::Color color);
};

// The asset's JSON form (materials by name from the manager's library).
std::shared_ptr<ColorScheme> ColorSchemeFromJson(const Orvo::Json& json);

} // namespace Modules::UaMenu::ColorSchemes
