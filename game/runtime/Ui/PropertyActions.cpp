#include "game/runtime/Ui/PropertyActions.h"

namespace Core {

void ButtonInteractivityAction::Execute() {
    if (Orvo::UiButton* b = button.Get())
        b->SetInteractable(isInteractable);
}

void ColorAction::Execute() {
    if (Orvo::UiImage* i = image.Get())
        i->SetColor(color);
}

void ComponentActivationAction::Execute() {
    if (Orvo::Behaviour* c = component.Get())
        c->SetEnabled(shouldActivate);
}

void ScenePieceActivationAction::Execute() {
    if (Orvo::SceneObject* o = targetObject.Get())
        o->SetActive(shouldActivate);
}

void MaterialAction::Execute() {
    if (Orvo::UiImage* i = image.Get())
        i->SetMaterial(material);
}

void ResizeAction::Execute() {
    if (Orvo::UiRect* r = targetTransform.Get())
        r->SetSizeDelta({width, height});
}

void SpriteAction::Execute() {
    Orvo::UiImage* i = image.Get();
    if (!i)
        return;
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

} // namespace Core
