#pragma once

#include "engine/scene/Behaviour.h"
#include "framework/platform/Vibration/VibrationType.h"

namespace Tumblix {

// A haptic pulse when its button is clicked.
class ButtonVibration : public Orvo::Behaviour {
public:
    Modules::General::VibrationType onClickVibration = Modules::General::VibrationType::None;

    void PlayEffect();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Tumblix
