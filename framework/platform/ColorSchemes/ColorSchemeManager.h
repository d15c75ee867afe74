#pragma once

#include "engine/base/Delegate.h"
#include "framework/platform/ColorSchemes/ColorScheme.h"

#include <memory>
#include <string>
#include <vector>

namespace Modules::UaMenu::ColorSchemes {

// The schemes asset ("ColorSchemeManager" in the content), loaded on first use, and the repainting of
// materials when a preset or a colour changes.
class ColorSchemeManager {
public:
    static constexpr const char* ResourceName = "ColorSchemeManager";

    std::vector<std::shared_ptr<ColorScheme>> colorSchemes;

    // Null when the asset is missing or unreadable.
    static ColorSchemeManager* Instance();
    static std::shared_ptr<ColorScheme> GetScheme(const std::string& colorSchemeId);
    static void PresetChanged(ColorScheme& colorScheme);
    static void ColorChanged(ColorScheme& colorScheme, const std::string& targetId);
    // Empty targetId: every material target.
    static void ApplyColorToMaterials(const ColorScheme* colorScheme, const std::string& targetId);

    static Orvo::MulticastDelegate<ColorScheme*, const std::string&>& OnColorChanged();
    static Orvo::MulticastDelegate<ColorScheme*>& OnPresetChanged();

    // The named materials the asset's material sets refer to; game renderers share them.
    static std::shared_ptr<Orvo::Material> SharedMaterial(const std::string& name);

    // An asset made in code in place of the content's (null: none).
    static void SetInstance(std::shared_ptr<ColorSchemeManager> manager);
};

} // namespace Modules::UaMenu::ColorSchemes
