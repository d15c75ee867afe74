/*
 * Applies authored values to UI components and describes most of these actions to the type
 * registry. Each Execute resolves its target handle at the time of the call and writes the stored
 * value through the component's setter, so an action can be run repeatedly and keeps no record of
 * the earlier value. The RegisterFields functions expose the members by name; sprite and font are
 * exposed as strings, with accessors that translate between the path and the loaded object.
 */
#include "game/runtime/Ui/PropertyActions.h"

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"

namespace Core {

void ButtonInteractivityAction::Execute() {
    if (Orvo::UiButton* b = button.Get())
        b->SetInteractable(isInteractable);
}

void ColorAction::Execute() {
    if (Orvo::UiImage* i = image.Get())
        i->SetColor(color);
}

// Switches one component on or off, whereas ScenePieceActivationAction below switches a whole
// scene object.
void ComponentActivationAction::Execute() {
    if (Orvo::Behaviour* c = component.Get())
        c->SetEnabled(shouldActivate);
}

void ScenePieceActivationAction::Execute() {
    if (Orvo::SceneObject* o = targetObject.Get())
        o->SetActive(shouldActivate);
}

// The pointer is passed on as it is, so an action whose material was never set hands the image a
// null one.
void MaterialAction::Execute() {
    if (Orvo::UiImage* i = image.Get())
        i->SetMaterial(material);
}

// Both dimensions are written together; one left at its default sets that side of the size delta
// to 0.
void ResizeAction::Execute() {
    if (Orvo::UiRect* r = targetTransform.Get())
        r->SetSizeDelta({width, height});
}

void SpriteAction::Execute() {
    Orvo::UiImage* i = image.Get();
    if (!i)
        return;
    // The sprite goes in before the native size is applied, so that the size comes from the new
    // sprite and not the previous one.
    i->SetSprite(sprite);
    if (shouldSetNativeSize)
        i->SetNativeSize();
}

void TextAction::Execute() {
    if (Orvo::UiLabel* l = label.Get())
        l->SetText(text);
}

void TextColorAction::Execute() {
    if (Orvo::UiLabel* l = label.Get())
        l->SetColor(color);
}

// A font that was never assigned is passed as null; the registered setter below puts in the
// default font instead.
void TextFontAction::Execute() {
    if (Orvo::UiLabel* l = label.Get())
        l->SetFont(font);
}

void TypesetMaterialAction::Execute() {
    if (Orvo::UiLabel* l = label.Get())
        l->SetMaterial(material);
}

void TypesetSpriteAssetAction::Execute() {
    if (Orvo::UiLabel* l = label.Get())
        l->SetSpriteAsset(asset);
}

// Field tables. Sprites and fonts are authored by content path. Materials and sprite sheets are not
// authored data yet, so the material and sprite-sheet actions have no table: they are made in code.

void ButtonInteractivityAction::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ButtonInteractivityAction>("ButtonInteractivityAction")
        .ORVO_FIELD(ButtonInteractivityAction, isInteractable)
        .ORVO_FIELD(ButtonInteractivityAction, button);
}

void ColorAction::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ColorAction>("ColorAction")
        .ORVO_FIELD(ColorAction, color)
        .ORVO_FIELD(ColorAction, image);
}

void ComponentActivationAction::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ComponentActivationAction>("ComponentActivationAction")
        .ORVO_FIELD(ComponentActivationAction, shouldActivate)
        .ORVO_FIELD(ComponentActivationAction, component);
}

void ScenePieceActivationAction::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ScenePieceActivationAction>("ScenePieceActivationAction")
        .ORVO_FIELD(ScenePieceActivationAction, shouldActivate)
        .ORVO_FIELD(ScenePieceActivationAction, targetObject);
}

void ResizeAction::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ResizeAction>("ResizeAction")
        .ORVO_FIELD(ResizeAction, targetTransform)
        .ORVO_FIELD(ResizeAction, width)
        .ORVO_FIELD(ResizeAction, height);
}

void SpriteAction::RegisterFields(Orvo::TypeRegistry& registry) {
    // The sprite is a shared pointer, so it is registered as a string property with its own getter
    // and setter. No sprite reads as an empty string.
    registry.Register<SpriteAction>("SpriteAction")
        .Property<std::string>(
            "sprite", [](const SpriteAction& a) { return a.sprite ? a.sprite->name : std::string(); },
            [](SpriteAction& a, std::string path) {
                // An empty path clears the sprite without attempting a load.
                a.sprite = path.empty() ? nullptr : Orvo::LoadUiSprite(path);
            })
        .ORVO_FIELD(SpriteAction, shouldSetNativeSize)
        .ORVO_FIELD(SpriteAction, image);
}

void TextAction::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<TextAction>("TextAction").ORVO_FIELD(TextAction, text).ORVO_FIELD(TextAction, label);
}

void TextColorAction::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<TextColorAction>("TextColorAction")
        .ORVO_FIELD(TextColorAction, color)
        .ORVO_FIELD(TextColorAction, label);
}

void TextFontAction::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<TextFontAction>("TextFontAction")
        .Property<std::string>(
            "font",
            [](const TextFontAction& a) {
                // An unset font and the default font both read as an empty string, and the setter
                // turns an empty string into the default font, so the default survives a round
                // trip.
                return !a.font || a.font == Orvo::UiFont::Default() ? std::string() : a.font->path();
            },
            [](TextFontAction& a, std::string path) {
                // Stays null if the path is empty, does not resolve or fails to load; all three
                // cases end in the default font.
                std::shared_ptr<Orvo::UiFont> font;
                if (!path.empty())
                    if (auto file = Orvo::Resources::Resolve(path))
                        font = Orvo::UiFont::Load(file->string());
                // An empty path is a valid way to ask for the default, so only a path that was
                // given and produced no font is logged.
                if (!path.empty() && !font)
                    Orvo::Log::Error("the font '" + path +
                                     "' is not in the content; the default font is used");
                a.font = font ? font : Orvo::UiFont::Default();
            })
        .ORVO_FIELD(TextFontAction, label);
}

} // namespace Core
