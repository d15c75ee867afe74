#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/level/Objects/ObjectInterfaces.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level {

// The fan, trampoline and portal reactions of an ordinary level body, placed beside its PhysicalBody.
class GenericFanTarget : public Orvo::Behaviour, public IFanTarget {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<PhysicalSystem::PhysicalBody> physicalBody;

    void Awake() override;
    // An acceleration falling with the square of the distance from the fan.
    void AddForce(Orvo::Vector3 fanPosition, Orvo::Vector3 direction, float force) override;
};

class TeleportableLevelObject : public Orvo::Behaviour, public ITeleportable {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<PhysicalSystem::PhysicalBody> physicalBody;

    void Awake() override;
    bool TryTeleport(Objects::Portal& originalPortal, Objects::Portal& exitPortal, float exitOffset) override;
};

namespace Objects {

class GenericTrampolineTarget : public Orvo::Behaviour, public ITrampolineTarget {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr float MaxAngleBetweenNormalAndVelocity = 90.0f;

    Orvo::Ref<PhysicalSystem::PhysicalBody> physicalBody;

    void Awake() override;
    // Reflects the body's velocity about the normal and adds an impulse along it, only when the body moves
    // into the surface.
    void Spring(Orvo::Vector3 trampolineNormal, float additionalForce) override;
};

} // namespace Objects

} // namespace Tumblix::Level
