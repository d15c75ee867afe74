#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Orvo {
class Transform;
}

namespace Core {

// A pooled effect played at a point or following a target with an offset. It stops at once or softly (its
// particles and trails fade first) and then goes back to its pool.
class Effect : public Orvo::Behaviour {
public:
    Orvo::Ref<Orvo::Transform> target;
    Orvo::Vector3 offset;
    bool hasTarget = false;
    bool needRotateWithTarget = false;
    bool needImmediatelyKillWithTarget = false;

    virtual void Play(Orvo::Transform* target, Orvo::Vector3 offset, bool needRotateWithTarget,
                      bool needImmediatelyKillWithTarget);
    virtual void Stop(bool isImmediately) = 0;
    // Back to the pool.
    virtual void Release();

    // Follows the target; when it goes (destroyed or inactive) the effect stops.
    void Update() override;
};

} // namespace Core
