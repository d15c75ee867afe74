#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/level/PhysicalSystem/ExplosionSystem.h"

namespace Orvo {
class TypeRegistry;
class SphereCollider;
} // namespace Orvo

namespace Tumblix::PhysicalSystem {

class PhysicalBody;

// The short-lived sphere of one explosion: placed and armed by Init, switched off at the end of the next
// physics step (its overlaps end with it) and destroyed a frame later.
class Explosion : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::SphereCollider> sphereCollider;
    Orvo::Ref<PhysicalBody> body;

    float Power() const { return power; }
    void SetPower(float value) { power = value; }
    // The sphere's current radius.
    float Radius() const;

    void Init(Orvo::Vector3 position, const ExplosionSystem::ExplosionParameters& parameters);

private:
    float power = 0.0f;
};

} // namespace Tumblix::PhysicalSystem
