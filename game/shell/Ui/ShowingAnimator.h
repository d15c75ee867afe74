#pragma once

#include "engine/anim/Ease.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/runtime/Audio/AudioManager.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Ui {

// Pops a screen element in from nothing after a delay, on unscaled time at the interface speed.
class ShowingAnimator : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    float delay = 0.0f;
    float duration = 0.0f;
    Orvo::Ease curve = Orvo::Ease::Unset;
    bool playOnEnable = false;
    Core::AudioManager::Clip showSound;

    Orvo::Vector3 TargetScale() const { return targetScale; }
    void SetTargetScale(Orvo::Vector3 value) { targetScale = value; }

    void Play();
    void SetDelay(float value) { delay = value; }

protected:
    void OnEnable() override;

private:
    Orvo::Vector3 targetScale{1.0f, 1.0f, 1.0f};
};

} // namespace Tumblix::Ui
