#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace Tumblix {
// The game shell's skin asset; level play only hands it on.
class SkinConfig;
} // namespace Tumblix

namespace Tumblix::Level {
class RicochetTrajectoryInfo;
}

namespace Tumblix::Level::Objects {

// What a cannon needs of the figure it fires: placed at the spawn point with its life zone and dressed in
// the cannon's skin (null: the authored look), then launched. The figure returns itself to its pool when its
// flight is over.
class ICannonProjectile {
public:
    virtual ~ICannonProjectile() = default;
    virtual void Init(Orvo::Vector3 position, Orvo::Rect lifeZone, SkinConfig* skin) = 0;
    virtual void FlyFromCannon(Orvo::Vector3 direction, float speed) = 0;
    // Still counts as moving for the level's wait.
    virtual bool IsActive() const = 0;
};

// A figure that follows the bounces the player saw: the ricochet cannon hands it the plan right after the
// launch.
class IRicochetPlanFollower {
public:
    virtual ~IRicochetPlanFollower() = default;
    virtual void SetTrajectory(const RicochetTrajectoryInfo& trajectoryInfo) = 0;
};

// What a cannon needs of the figure shown inside it.
class ICannonFigure {
public:
    virtual ~ICannonFigure() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Idle() = 0;
    virtual void Aiming() = 0;
    // Null: the authored look.
    virtual void SetSkin(SkinConfig* skin) = 0;
    virtual void SetFlipped(bool isFlipped) = 0;
    virtual void OnBarrelAngleUpdate(float angle) = 0;
};

} // namespace Tumblix::Level::Objects
