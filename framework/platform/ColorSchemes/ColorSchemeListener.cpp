/*
 * Paints the renderer or graphic on one object with the colours of a scheme target and keeps it up
 * to date. Start hooks two handlers to the manager's static events and paints once; later changes
 * arrive with their scheme, and the handlers drop those whose ids differ from this object's
 * fields. OnDestroy takes the same handlers off. A missing scheme, target or component leaves the
 * object as it is.
 */
#include "framework/platform/ColorSchemes/ColorSchemeListener.h"

#include "engine/fx/TrailRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGraphic.h"
#include "framework/platform/ColorSchemes/ColorSchemeManager.h"

namespace Modules::UaMenu::ColorSchemes {

void ColorSchemeListener::Start() {
    // Kept as members because OnDestroy must hand the same delegates back; they capture this, so
    // they may not stay in the events after the object is gone.
    colorHandler = [this](ColorScheme* scheme, const std::string& targetId) {
        if (scheme && scheme->id == colorSchemeId && targetId == schemeTargetId)
            ApplyColorScheme(scheme);
    };
    presetHandler = [this](ColorScheme* scheme) {
        if (scheme && scheme->id == colorSchemeId)
            ApplyColorScheme(scheme);
    };
    ColorSchemeManager::OnColorChanged() += colorHandler;
    ColorSchemeManager::OnPresetChanged() += presetHandler;
    subscribed = true;
    // No scheme has been announced to this object yet, so null makes the first paint look it up by
    // id.
    ApplyColorScheme(nullptr);
}

void ColorSchemeListener::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ColorSchemeListener>("ColorSchemeListener")
        .ORVO_FIELD(ColorSchemeListener, colorSchemeId)
        .ORVO_FIELD(ColorSchemeListener, schemeTargetId);
}

void ColorSchemeListener::OnDestroy() {
    // Without a Start there is nothing to take off.
    if (!subscribed)
        return;
    ColorSchemeManager::OnColorChanged() -= colorHandler;
    ColorSchemeManager::OnPresetChanged() -= presetHandler;
    subscribed = false;
}

void ColorSchemeListener::ApplyColorScheme(ColorScheme* colorScheme) {
    // Holds a looked-up scheme until the call ends, since colorScheme is then just a raw pointer
    // to it.
    std::shared_ptr<ColorScheme> found;
    if (!colorScheme) {
        found = ColorSchemeManager::GetScheme(colorSchemeId);
        colorScheme = found.get();
    }
    if (!colorScheme)
        return;
    std::shared_ptr<Target> target = colorScheme->GetTarget(schemeTargetId);
    if (!target)
        return;
    // Two lookups: the target turns the slot name into a colour id, and the scheme turns that id
    // into a colour.
    auto slot = [&](const std::string& name) { return colorScheme->GetColor(target->GetColorId(name)); };
    switch (target->type) {
    case TargetTypes::LineRenderer:
        if (auto* line = GetComponent<Orvo::LineRenderer>()) {
            line->style.startColor = slot("startColor");
            line->style.endColor = slot("endColor");
        }
        break;
    case TargetTypes::TrailRenderer:
        if (auto* trail = GetComponent<Orvo::TrailRenderer>()) {
            Orvo::Color start = slot("startColor"), end = slot("endColor");
            // Colour and alpha have separate key lists, so each alpha is given again with its
            // time: a start alpha of 1 and an end alpha of 0 make the keys {1, 0} and {0, 1}, a
            // trail that fades out.
            trail->colorGradient.SetKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
        }
        break;
    case TargetTypes::SpriteRenderer:
        if (auto* sprite = GetComponent<Orvo::SpriteRenderer>())
            sprite->SetColor(slot("color"));
        break;
    case TargetTypes::UiGraphic:
        if (auto* graphic = GetComponent<Orvo::UiGraphic>())
            graphic->SetColor(slot("color"));
        break;
    case TargetTypes::MaterialSet:
        break; // the manager colours materials itself
    }
}

} // namespace Modules::UaMenu::ColorSchemes
