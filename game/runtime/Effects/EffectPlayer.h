#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/Pools/PoolableReference.h"
#include "game/runtime/Effects/Effect.h"

#include <vector>

namespace Core {

// Plays pooled effects by template, at a point or following a target. Main thread only.
class EffectPlayer {
public:
    // A copy placed at `position` with `rotation`, playing where it was put; null without a template.
    template <class T>
    static T* Play(T* effect, Orvo::Vector3 position, Orvo::Quaternion rotation) {
        T* copy = SpawnEffect(effect);
        if (!copy)
            return nullptr;
        copy->transform().SetPositionAndRotation(position, rotation);
        copy->Play(nullptr, Orvo::Vector3::zero(), false, false);
        return copy;
    }
    // A copy at the target's position plus `offset`, following it.
    template <class T>
    static T* Play(T* effect, Orvo::Transform& target, Orvo::Vector3 offset, bool needRotateWithTarget,
                   bool needImmediatelyKillWithTarget) {
        T* copy = SpawnEffect(effect);
        if (!copy)
            return nullptr;
        copy->transform().SetPosition(target.position() + offset);
        copy->Play(&target, offset, needRotateWithTarget, needImmediatelyKillWithTarget);
        return copy;
    }
    // A copy from the template object's pool, at the top level of its scene, recorded for StopAll.
    template <class T>
    static T* SpawnEffect(T* effect) {
        if (!effect)
            return nullptr;
        Orvo::SceneObject* object = Take(effect->sceneObject());
        if (!object)
            return nullptr;
        T* copy = object->GetComponent<T>();
        if (!copy) {
            GiveBack(*object);
            return nullptr;
        }
        object->transform().SetParent(nullptr, true);
        Record(*copy);
        return copy;
    }
    // Stops at once every spawned effect that is still in use, then forgets them all.
    static void StopAll();
    static size_t RecordedCount() { return effects.size(); }

private:
    static Orvo::SceneObject* Take(Orvo::SceneObject& protoform);
    static void GiveBack(Orvo::SceneObject& object);
    static void Record(Effect& effect);

    // Recycled copies read as empty, so StopAll never stops an effect someone else now owns.
    static inline std::vector<Modules::General::Obsolete::PoolableReference<Effect>> effects;
};

} // namespace Core
