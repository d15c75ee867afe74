#pragma once

#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/level/Objects/CannonSeams.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Events/GlobalEvent.h"

#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {
class SkinConfig;
}

namespace Tumblix::Level {

// The hero seated in the barrel before a shot: dressed in the current skin, idling and mumbling now and then,
// posing while the player aims, hidden at the shot. Its cannon drives it; the announcers hear its events.
class AnimatorZubboInCannon : public Orvo::Behaviour, public Objects::ICannonFigure {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static inline const int BoolAiming = Orvo::Animator::StringToHash("Aiming");
    static constexpr Orvo::Vector3 FlipY{1, -1, 1};

    // The holder's transform.
    struct EventIdle : Core::GlobalEvent<EventIdle, Orvo::Ref<Orvo::Transform>> {};
    struct EventAiming : Core::GlobalEvent<EventAiming, Orvo::Ref<Orvo::Transform>> {};
    struct EventHide : Core::GlobalEvent<EventHide> {};

    Orvo::Ref<Orvo::Animator> target;
    // The shell's character view that dresses the seated figure.
    Orvo::Ref<Orvo::Behaviour> view;
    std::vector<Core::AudioManager::Clip> idleClips;
    float firstAppearenceSoundDelay = 0.0f;
    float timeToPlayIdleSound = 5.0f;
    int lastIdleClipIndex = 0;
    float idleSoundTimer = 0.0f;
    float barrelAngle = 0.0f;
    bool isFirstAppearence = true;

    void Show() override;
    void Hide() override;
    void Idle() override;
    void Aiming() override;
    void SetSkin(SkinConfig* skin) override;
    void SetFlipped(bool isFlipped) override;
    // Keeps the seated figure upright when the barrel swings past the vertical.
    void OnBarrelAngleUpdate(float angle) override;
    // Nothing with no clips authored.
    void PlayIdleSound(float delay);

private:
    Orvo::Routine IdleSound();
    void SetAimingParameter(bool value);

    Orvo::RoutineHandle idleSound;
};

} // namespace Tumblix::Level
