#include "game/level/Objects/ClassicCannon.h"
#include "game/level/Objects/RicochetCannon.h"

#include <algorithm>
#include <cmath>

namespace Tumblix::Level::Objects {

CannonBase::Trajectory ClassicCannon::CalculateTrajectory(float speed, float angle) {
    return TrajectoryCalculator::CalculatePhysicalTrajectory(ProjectileSpawnPosition(), speed, angle,
                                                             hitTarget.Get());
}

void ClassicCannon::Drag(const CannonAiming::DragInfo& dragInfo, Orvo::Vector2 touchPosition) {
    float before = dragFactor;
    CannonBase::Drag(dragInfo, touchPosition);
    soundsCount += std::fabs(dragFactor - before) * soundsCountPerDeltaSpeed;
    if (soundsCount > 1.0f) {
        soundsCount = 0.0f;
        if (aimingSound)
            Core::AudioManager::Instance()->PlaySound(aimingSound, 1.0f, 0.0f, false, true);
    }
}

std::unique_ptr<CannonAiming::CannonAimingBase> ClassicCannon::GetAiming(Orvo::Camera* levelCamera,
                                                                         Aiming::Type aimingType) {
    CannonAiming::CannonAimingBase::InitialData data{levelCamera, this};
    switch (aimingType) {
    case Aiming::Type::SL3:
        return std::make_unique<CannonAiming::CannonDragAiming>(data, dragAimingInfo);
    case Aiming::Type::SL1:
        return std::make_unique<CannonAiming::ClassicCannonAutoAiming>(data, autoAimingInfo);
    }
    return nullptr;
}

float RicochetCannon::MaxProjectileSpeed() const {
    return std::max(dragAimingInfo.maxProjectileSpeed, autoAimingInfo.projectileStartSpeed);
}

CannonBase::Trajectory RicochetCannon::CalculateTrajectory(float, float angle) {
    auto [record, drawn] = TrajectoryCalculator::CalculateRicochetTrajectory(
        ProjectileSpawnPosition(), angle, projectileRadius, hitTarget.Get());
    ricochetTrajectory = std::move(record);
    return drawn;
}

ICannonProjectile* RicochetCannon::CreateOriginalProjectile(Orvo::Rect lifeZone) {
    ICannonProjectile* projectile = CannonBase::CreateOriginalProjectile(lifeZone);
    if (auto* follower = dynamic_cast<IRicochetPlanFollower*>(projectile))
        follower->SetTrajectory(ricochetTrajectory);
    return projectile;
}

std::unique_ptr<CannonAiming::CannonAimingBase> RicochetCannon::GetAiming(Orvo::Camera* levelCamera,
                                                                          Aiming::Type aimingType) {
    CannonAiming::CannonAimingBase::InitialData data{levelCamera, this};
    switch (aimingType) {
    case Aiming::Type::SL3:
        return std::make_unique<CannonAiming::CannonDragAiming>(data, dragAimingInfo);
    case Aiming::Type::SL1:
        return std::make_unique<CannonAiming::RicochetAutoAiming>(data, autoAimingInfo);
    }
    return nullptr;
}

} // namespace Tumblix::Level::Objects
