#pragma once

#include "engine/scene/Behaviour.h"
#include "framework/platform/Vibration/VibrationType.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// A haptic pulse when its button is clicked.
class ButtonVibration : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Modules::General::VibrationType onClickVibration = Modules::General::VibrationType::None;

    void PlayEffect();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Tumblix
