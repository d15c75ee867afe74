#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/runtime/Effects/Vfx.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// Plays a visual effect where its button is when the button is clicked.
class ButtonEffect : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Core::Vfx> onClickEffect;

    void PlayEffect();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Tumblix
