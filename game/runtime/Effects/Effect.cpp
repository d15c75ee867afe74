/*
 * Holds the follow state that effects share: Play stores the target, and Update copies its
 * position each frame until it goes, then calls the derived kind's Stop.
 */
#include "game/runtime/Effects/Effect.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/Pools/ObjectPoolHelper.h"

namespace Core {

void Effect::Play(Orvo::Transform* target_, Orvo::Vector3 offset_, bool rotate, bool kill) {
    target = Orvo::Ref<Orvo::Transform>(target_);
    offset = offset_;
    needRotateWithTarget = rotate;
    needImmediatelyKillWithTarget = kill;
    // Tells an effect played without a target from one whose target has since gone, as both
    // references read as null.
    hasTarget = target_ != nullptr;
}

void Effect::Release() {
    Modules::General::Obsolete::ObjectPoolHelper::ReturnToPool(sceneObject());
}

void Effect::Update() {
    if (!hasTarget)
        return;
    Orvo::Transform* followed = target.Get();
    if (!followed || !followed->sceneObject().activeInHierarchy()) {
        // Cleared before Stop, so the stop is requested once and a soft one fades where the effect
        // stands.
        hasTarget = false;
        Stop(needImmediatelyKillWithTarget);
        return;
    }
    transform().SetPosition(followed->position() + offset);
    if (needRotateWithTarget)
        transform().SetRotation(followed->rotation());
}

} // namespace Core
