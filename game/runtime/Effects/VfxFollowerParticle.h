#pragma once

#include "engine/math/Vector3.h"
#include "game/runtime/Effects/VfxLoopingParticle.h"

namespace Orvo {
class TypeRegistry;
class Transform;
} // namespace Orvo

namespace Core {

// Follows an object with an offset; when the object goes (or, with checkTargetActivity, is switched off) it
// stops emitting and goes back to its pool, at once or once its particles have died.
class VfxFollowerParticle : public VfxLoopingParticle {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::Transform> targetTransform;
    Orvo::Vector3 offset;
    bool killEffectAfterTargetRemoval = false;
    bool checkTargetActivity = false;

    void Init(Orvo::Transform* targetTransform, Orvo::Vector3 offset, bool killEffectAfterTargetRemoval,
              bool checkTargetActivity);
    // Also forgets the target: the follower cannot follow again.
    void PauseParticles() override;
    void Resume() override;

private:
    Orvo::Routine Movement();
    Orvo::RoutineHandle movement;
};

} // namespace Core
