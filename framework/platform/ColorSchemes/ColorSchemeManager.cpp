/*
 * Loads the colour schemes from a text resource on first need and spreads changes to them.
 * PresetChanged and ColorChanged both paint the materials first and then raise an event, through
 * which listeners repaint their own objects. The loaded manager sits in one static record that a
 * process reset clears, along with the subscribers of both events. SetInstance fills the same
 * record directly, which takes the place of the load.
 */
#include "framework/platform/ColorSchemes/ColorSchemeManager.h"

#include "engine/base/ProcessState.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Singletons/SharedMaterials.h"

#include <map>

namespace Modules::UaMenu::ColorSchemes {

namespace {

// The flag is separate from the pointer because a null manager has two meanings: not loaded yet,
// or tried without success.
struct Loaded {
    bool tried = false;
    std::shared_ptr<ColorSchemeManager> manager;
};

Loaded& State() {
    static Loaded state;
    // A function static, so the reset is registered once, on the first call. After a reset the
    // next Instance call loads the asset again, and handlers added before it are no longer called.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        state = Loaded();
        ColorSchemeManager::OnColorChanged().Clear();
        ColorSchemeManager::OnPresetChanged().Clear();
    });
    return state;
}

} // namespace

ColorSchemeManager* ColorSchemeManager::Instance() {
    Loaded& state = State();
    if (!state.tried) {
        // Set before the load, so a missing or malformed asset is read and logged once and later
        // calls return null at once.
        state.tried = true;
        if (auto text = Orvo::Resources::LoadText(ResourceName)) {
            try {
                Orvo::Json json = Orvo::ParseJson(text->text);
                // Filled apart from the state and stored after the last scheme: if the second of
                // three schemes throws, the first is dropped too and the manager stays null.
                auto manager = std::make_shared<ColorSchemeManager>();
                // An object without this member gives a manager with no schemes, which is not
                // null.
                for (const Orvo::Json& scheme : json.value("colorSchemes", Orvo::Json::array()))
                    manager->colorSchemes.push_back(ColorSchemeFromJson(scheme));
                state.manager = std::move(manager);
            } catch (const std::exception& e) {
                General::CustomDebug::LogError(std::string("ColorSchemeManager asset is malformed: ") +
                                               e.what());
            }
        }
    }
    return state.manager.get();
}

std::shared_ptr<ColorScheme> ColorSchemeManager::GetScheme(const std::string& colorSchemeId) {
    ColorSchemeManager* manager = Instance();
    if (!manager)
        return nullptr;
    // The first scheme wins when two share an id.
    for (const auto& s : manager->colorSchemes)
        if (s->id == colorSchemeId)
            return s;
    return nullptr;
}

void ColorSchemeManager::PresetChanged(ColorScheme& colorScheme) {
    if (!Instance())
        return;
    // The empty id lets every material target through. Materials come before the event, so a
    // subscriber that looks at them finds the new colours.
    ApplyColorToMaterials(&colorScheme, {});
    OnPresetChanged()(&colorScheme);
}

void ColorSchemeManager::ColorChanged(ColorScheme& colorScheme, const std::string& targetId) {
    if (!Instance())
        return;
    ApplyColorToMaterials(&colorScheme, targetId);
    OnColorChanged()(&colorScheme, targetId);
}

void ColorSchemeManager::ApplyColorToMaterials(const ColorScheme* colorScheme, const std::string& targetId) {
    if (!colorScheme)
        return;
    for (const auto& target : colorScheme->targets) {
        if (target->type != TargetTypes::MaterialSet || (!targetId.empty() && target->id != targetId))
            continue;
        const MaterialSet& set = target->materialSet;
        // The index ties three things together: the display parameter, the target's colour id and
        // the adapter's shader parameter. With two display parameters and an adapter that has one
        // shader parameter, index 0 paints that adapter and index 1 passes it over.
        for (std::size_t i = 0; i < set.displayParams.size(); ++i) {
            std::string colorId = target->GetColorId(static_cast<int>(i));
            const auto& preset = colorScheme->presets.at(colorScheme->activePreset);
            // A colour id the active preset lacks leaves the materials with the colour they had.
            if (!preset->HasColor(colorId))
                continue;
            Orvo::Color color = preset->GetColor(colorId);
            for (const MaterialAdapter& adapter : set.adapters) {
                if (i >= adapter.shaderParams.size())
                    continue;
                if (adapter.material)
                    adapter.material->SetColor(adapter.shaderParams[i], color);
                // The game's live material of the name (the level backdrop's) follows the scheme.
                if (auto live = General::SharedMaterials::Find(adapter.materialName);
                    live && live != adapter.material)
                    live->SetColor(adapter.shaderParams[i], color);
            }
        }
    }
}

Orvo::MulticastDelegate<ColorScheme*, const std::string&>& ColorSchemeManager::OnColorChanged() {
    // Made on first use, so handlers can be added before the asset is loaded, or when there is
    // none.
    static Orvo::MulticastDelegate<ColorScheme*, const std::string&> event;
    return event;
}

Orvo::MulticastDelegate<ColorScheme*>& ColorSchemeManager::OnPresetChanged() {
    static Orvo::MulticastDelegate<ColorScheme*> event;
    return event;
}

std::shared_ptr<Orvo::Material> ColorSchemeManager::SharedMaterial(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Orvo::Material>> library;
    // The lookup adds a null entry for a new name, which the test below fills; later calls with
    // that name share the one material.
    auto& material = library[name];
    if (!material) {
        material = std::make_shared<Orvo::Material>("Orvo/Unlit");
        material->name = name;
    }
    return material;
}

void ColorSchemeManager::SetInstance(std::shared_ptr<ColorSchemeManager> manager) {
    // Marks the load as done, so Instance does not read the content's asset over this one; after a
    // null it returns null.
    State().tried = true;
    State().manager = std::move(manager);
}

} // namespace Modules::UaMenu::ColorSchemes
