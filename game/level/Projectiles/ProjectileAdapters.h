#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/level/Objects/ObjectInterfaces.h"
#include "game/level/Projectiles/ProjectileBase.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level {

// How a fan pushes a fired figure: on its main body only, falling off with the square of the distance.
class ProjectileFanTarget : public Orvo::Behaviour, public IFanTarget {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<ProjectileBase> projectile;

    void AddForce(Orvo::Vector3 fanPosition, Orvo::Vector3 direction, float force) override;
    void Awake() override;
};

// How a portal moves a fired figure: through the figure's own teleport, which keeps its trails on.
class TeleportableProjectile : public Orvo::Behaviour, public ITeleportable {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<ProjectileBase> projectile;

    bool TryTeleport(Objects::Portal& originalPortal, Objects::Portal& exitPortal, float exitOffset) override;
    void Awake() override;
};

namespace Objects {

// How a trampoline bounces a fired figure: its flight mirrored on the normal, every body keeping its speed,
// plus the trampoline's impulse on the main body.
class ProjectileTrampolineTarget : public Orvo::Behaviour, public ITrampolineTarget {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr float MaxAngleBetweenNormalAndDirection = 90.0f;

    Orvo::Ref<ProjectileBase> projectile;

    void Spring(Orvo::Vector3 trampolineNormal, float additionalForce) override;
    void Awake() override;
};

} // namespace Objects

} // namespace Tumblix::Level
