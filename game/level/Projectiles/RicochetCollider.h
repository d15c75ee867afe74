#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level {

// Where its collider was at the last physics step: a planned bounce is taken only while the obstacle is
// where the player saw it, and the ball's own centre there gives the bounce normal.
class RicochetCollider : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Vector3 LastPhysicsUpdatePosition() const { return lastPhysicsUpdatePosition; }
    void SetLastPhysicsUpdatePosition(Orvo::Vector3 value) { lastPhysicsUpdatePosition = value; }

    void OnEnable() override { lastPhysicsUpdatePosition = transform().position(); }
    void FixedUpdate() override { lastPhysicsUpdatePosition = transform().position(); }

private:
    Orvo::Vector3 lastPhysicsUpdatePosition;
};

} // namespace Tumblix::Level
