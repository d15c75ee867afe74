#pragma once

#include "engine/base/Delegate.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

#include <string>

namespace Modules::UaMenu::ColorSchemes {

struct ColorScheme;

// Repaints the line, trail or sprite renderer or the UI graphic on its object with one target of a scheme.
// Shipped objects carry it, so every build registers it (a release build never changes a scheme, and the
// first preset is the look the objects are authored with).
class ColorSchemeListener : public Orvo::Behaviour {
public:
    std::string colorSchemeId;
    std::string schemeTargetId;

    // Null: the scheme is looked up by colorSchemeId.
    void ApplyColorScheme(ColorScheme* colorScheme);

    void Start() override;
    static void RegisterFields(Orvo::TypeRegistry& registry);
    void OnDestroy() override;

private:
    Orvo::Delegate<void(ColorScheme*, const std::string&)> colorHandler;
    Orvo::Delegate<void(ColorScheme*)> presetHandler;
    bool subscribed = false;
};

} // namespace Modules::UaMenu::ColorSchemes
