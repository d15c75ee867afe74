#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/runtime/Effects/Vfx.h"

namespace Tumblix {

// Plays a visual effect where its button is when the button is clicked.
class ButtonEffect : public Orvo::Behaviour {
public:
    Orvo::Ref<Core::Vfx> onClickEffect;

    void PlayEffect();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Tumblix
