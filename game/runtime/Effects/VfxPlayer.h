#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"

#include <functional>

namespace Orvo {
class Transform;
}

namespace Core {

// Plays pooled visual effects by template. Holds nothing after a call. Main thread only.
class VfxPlayer {
public:
    // A copy under `parent` (the scene's top level when null) at `position` and `rotation` in world space,
    // playing; null without a template.
    template <class T>
    static T* Play(T* vfx, Orvo::Vector3 position, Orvo::Quaternion rotation,
                   Orvo::Transform* parent = nullptr) {
        if (!vfx)
            return nullptr;
        Orvo::SceneObject* object = Take(vfx->sceneObject(), position, rotation, parent);
        if (!object)
            return nullptr;
        T* copy = object->GetComponent<T>();
        if (!copy) {
            // Not of the kind asked for: parked again rather than left active with nothing to end it.
            GiveBack(*object);
            return nullptr;
        }
        copy->Play();
        return copy;
    }

private:
    static Orvo::SceneObject* Take(Orvo::SceneObject& protoform, Orvo::Vector3 position,
                                   Orvo::Quaternion rotation, Orvo::Transform* parent);
    static void GiveBack(Orvo::SceneObject& object);
};

} // namespace Core
