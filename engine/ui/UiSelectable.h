#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Orvo {

class UiGraphic;

// Base of the controls: whether they take input. A control is interactable when its own flag is set and
// every canvas group above allows it.
class UiSelectable : public Behaviour {
public:
    bool interactable() const { return interactableSelf; }
    void SetInteractable(bool value) { interactableSelf = value; }
    bool IsInteractable() const;
    // The graphic that shows the control (its image); optional.
    Ref<UiGraphic> targetGraphic;

    void Awake() override;

private:
    bool interactableSelf = true;
};

} // namespace Orvo
