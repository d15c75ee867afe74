/*
 * Gives each control a rectangle and, where one exists on the same object, a graphic, and combines
 * its own flag with the groups' answer.
 */
#include "engine/ui/UiSelectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

namespace Orvo {

void UiSelectable::Awake() {
    if (!GetComponent<UiRect>())
        sceneObject().AddComponent<UiRect>();
    // A graphic assigned beforehand is kept.
    if (!targetGraphic)
        targetGraphic = GetComponent<UiGraphic>();
}

bool UiSelectable::IsInteractable() const {
    return interactableSelf && UiGroup::InteractableAt(sceneObject());
}

} // namespace Orvo
