#pragma once

#include "game/level/Objects/CannonBase.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level::Objects {

// Fires the ricochet ball along a straight path of bounces, predicted with sweeps of the ball.
class RicochetCannon : public CannonBase {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    CannonAiming::CannonDragAimingInfo dragAimingInfo;
    CannonAiming::RicochetAutoAimingInfo autoAimingInfo;
    // The ball's radius, read from the figure template's ball.
    float projectileRadius = 0.25f;

    float MaxProjectileSpeed() const override;
    Trajectory CalculateTrajectory(float speed, float angle) override;
    std::unique_ptr<CannonAiming::CannonAimingBase> GetAiming(Orvo::Camera* camera,
                                                              Aiming::Type aimingType) override;
    ICannonProjectile* CreateOriginalProjectile(Orvo::Rect lifeZone) override;
    const RicochetTrajectoryInfo& RicochetTrajectory() const { return ricochetTrajectory; }

private:
    RicochetTrajectoryInfo ricochetTrajectory;
};

} // namespace Tumblix::Level::Objects
