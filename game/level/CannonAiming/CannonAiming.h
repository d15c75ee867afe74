#pragma once

#include "engine/curves/AnimationCurve.h"
#include "engine/json/Json.h"
#include "engine/json/MathJson.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace Orvo {
class Camera;
}

namespace Tumblix::Level::Objects {
class CannonBase;
}

namespace Tumblix::Level::CannonAiming {

// One aim: whether a release now fires, whether angle and speed are valid, and the aim itself (world
// degrees counter-clockwise from +x, units per second).
struct DragInfo {
    bool canShoot = false;
    bool canRotate = false;
    float angle = 0.0f;
    float speed = 0.0f;
};

// Slingshot tuning, authored per cannon template.
struct CannonDragAimingInfo {
    Orvo::Vector2 cancelZoneSize;
    float minProjectileSpeed = 0.0f;
    float maxProjectileSpeed = 0.0f;
    float distanceForMaxSpeed = 1.0f;

    Orvo::Vector2 CancelZoneSize() const { return cancelZoneSize; }
    float MinProjectileSpeed() const { return minProjectileSpeed; }
    float MaxProjectileSpeed() const { return maxProjectileSpeed; }
    float DistanceForMaxSpeed() const { return distanceForMaxSpeed; }

    ORVO_JSON_FIELDS(CannonDragAimingInfo, cancelZoneSize, minProjectileSpeed, maxProjectileSpeed,
                     distanceForMaxSpeed)
};

// Touch-the-point tuning of the classic cannon: the flight time to the point, chosen by its height.
struct ClassicCannonAutoAimingInfo {
    float minProjectileFlyTime = 1.0f;
    float maxProjectileFlyTime = 1.0f;
    float distanceForMinFlyTime = 0.0f;
    float distanceForMaxFlyTime = 0.0f;
    Orvo::AnimationCurve flyTimeChangeCurve;
    float minProjectileSpeed = 0.0f;
    float addedTimeForLowSpeed = 0.1f;
    // How often a too-slow shot gets more flight time before the cannon settles for its fastest shot.
    static constexpr int MaxFlyTimeExtensions = 1000;

    ORVO_JSON_FIELDS(ClassicCannonAutoAimingInfo, minProjectileFlyTime, maxProjectileFlyTime,
                     distanceForMinFlyTime, distanceForMaxFlyTime, flyTimeChangeCurve, minProjectileSpeed,
                     addedTimeForLowSpeed)
};

struct RicochetAutoAimingInfo {
    float projectileStartSpeed = 0.0f;
    float ProjectileStartSpeed() const { return projectileStartSpeed; }

    ORVO_JSON_FIELDS(RicochetAutoAimingInfo, projectileStartSpeed)
};

// Turns a touch (screen pixels) into a cannon's aim.
class CannonAimingBase {
public:
    struct InitialData {
        Orvo::Camera* camera = nullptr;
        Objects::CannonBase* cannon = nullptr;
    };

    explicit CannonAimingBase(const InitialData& data);
    virtual ~CannonAimingBase() = default;

    virtual void StartDrag(Orvo::Vector2 touchPosition) { (void)touchPosition; }
    virtual DragInfo Drag(Orvo::Vector2 touchPosition) = 0;

    // The world point under the screen point on the barrel's plane. Without a camera the screen point is
    // taken as a world point.
    Orvo::Vector2 ScreenToWorldCoordinates(Orvo::Vector2 position) const;

protected:
    Orvo::Camera* camera;
    Objects::CannonBase* cannon;
};

class CannonDragAiming : public CannonAimingBase {
public:
    CannonDragAiming(const InitialData& data, CannonDragAimingInfo info);
    void StartDrag(Orvo::Vector2 touchPosition) override;
    DragInfo Drag(Orvo::Vector2 touchPosition) override;

private:
    CannonDragAimingInfo aimingInfo;
    Orvo::Vector2 dragStartPosition;
};

class ClassicCannonAutoAiming : public CannonAimingBase {
public:
    ClassicCannonAutoAiming(const InitialData& data, ClassicCannonAutoAimingInfo info);
    DragInfo Drag(Orvo::Vector2 touchPosition) override;
    // The aim at a world point from the barrel, with the spawn point `spawnDistance` along the barrel; g is
    // gravity's y. When no flight time gives a fast enough shot (a point straight above or below the
    // barrel, no added time) it ends with `maxSpeed` at the last angle tried.
    static DragInfo Aim(const ClassicCannonAutoAimingInfo& info, Orvo::Vector3 barrel, Orvo::Vector2 point,
                        float spawnDistance, float g, float maxSpeed);
    // Launch angle (radians) covering `direction` in `flyTime` under gravity g.
    static float CalcAngle(Orvo::Vector3 direction, float flyTime, float g);

private:
    ClassicCannonAutoAimingInfo aimingInfo;
    float distanceToSpawnPosition = 0.0f;
};

class RicochetAutoAiming : public CannonAimingBase {
public:
    RicochetAutoAiming(const InitialData& data, RicochetAutoAimingInfo info);
    DragInfo Drag(Orvo::Vector2 touchPosition) override;

private:
    RicochetAutoAimingInfo aimingInfo;
};

} // namespace Tumblix::Level::CannonAiming
