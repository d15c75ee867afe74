/*
 * Puts a skin's material and headwear on a figure, and keeps the headwear on the head bone. Apply
 * replaces the worn look, and LateUpdate moves the holder under which the headwear copy hangs.
 */
#include "game/shell/Skins/CharacterView.h"

#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/Extensions/ScenePieceExtension.h"
#include "game/shell/Skins/SkinConfig.h"

namespace Tumblix {

void CharacterView::Apply(SkinConfig* config) {
    if (config == currentConfig.Get())
        return;
    currentConfig = Orvo::Ref<SkinConfig>(config);
    if (Orvo::SceneObject* old = headwear.Get())
        Orvo::Destroy(*old);
    headwear = nullptr;
    // Null takes the headwear off but leaves the body material as it was.
    if (!config)
        return;
    // A skin without a material leaves the previous one on the renderers.
    if (std::shared_ptr<Orvo::Material> skin = config->Skin())
        for (const Orvo::Ref<Orvo::Renderer>& ref : renderers)
            if (Orvo::Renderer* renderer = ref.Get())
                renderer->SetSharedMaterial(skin);
    Orvo::SceneObject* source = config->headwear.Get();
    Orvo::Transform* holder = headwearHolder.Get();
    if (!source || !holder)
        return;
    Orvo::SceneObject& copy = Orvo::Instantiate(*source, holder);
    // The template waits inactive inside the skin; the worn copy is shown.
    copy.SetActive(true);
    // The copy's whole tree takes the figure's layer from the holder, whatever layer the template
    // was authored on.
    ScenePieceExtension::SetLayerRecursively(&copy, holder->sceneObject().layer());
    headwear = Orvo::Ref<Orvo::SceneObject>(&copy);
}

void CharacterView::LateUpdate() {
    Orvo::Transform* bone = headwearBone.Get();
    Orvo::Transform* holder = headwearHolder.Get();
    if (!bone || !holder)
        return;
    // Position and rotation are copied, scale isn't.
    holder->SetPositionAndRotation(bone->position(), bone->rotation());
}

void CharacterView::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<CharacterView>("CharacterView")
        .ORVO_FIELD(CharacterView, renderers)
        .ORVO_FIELD(CharacterView, headwearBone)
        .ORVO_FIELD(CharacterView, headwearHolder);
}

} // namespace Tumblix
