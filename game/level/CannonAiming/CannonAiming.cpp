/*
 * Turns a screen touch into a DragInfo in three ways that share one conversion of the touch to the
 * barrel's plane. The slingshot scheme measures the pull from a stored start point, so StartDrag
 * has to run before Drag. The classic and ricochet schemes keep no drag state and aim from the
 * barrel's position at the moment of the call. The classic one solves the flight for a chosen time
 * and lengthens that time while the shot comes out too slow. Angles are worked in radians and
 * leave in degrees.
 */
#include "game/level/CannonAiming/CannonAiming.h"

#include "engine/math/Maths.h"
#include "engine/math/Rect.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/level/Objects/CannonBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tumblix::Level::CannonAiming {

namespace {

constexpr float Rad2Deg = 57.29578f;

// The tolerance is relative: 1000 and 1000.0005 count as equal because 0.0005 is below 0.001. The
// tiny floor lets two zeros pass the strict comparison. Against zero the relative part can never
// win, so just values under eight times the smallest denormal count as zero.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::denorm_min() * 8.0f);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

CannonAimingBase::CannonAimingBase(const InitialData& data) : camera(data.camera), cannon(data.cannon) {}

Orvo::Vector2 CannonAimingBase::ScreenToWorldCoordinates(Orvo::Vector2 position) const {
    if (!camera || !cannon)
        return position;
    // The depth is the z distance from camera to barrel: a camera at z -10 and a barrel at z 0
    // give 10.
    float depth = cannon->BarrelPosition().z - camera->transform().position().z;
    Orvo::Vector3 world = camera->ScreenToWorldPoint({position.x, position.y, depth});
    return {world.x, world.y};
}

CannonDragAiming::CannonDragAiming(const InitialData& data, CannonDragAimingInfo info)
    : CannonAimingBase(data), aimingInfo(info) {}

void CannonDragAiming::StartDrag(Orvo::Vector2 touchPosition) {
    dragStartPosition = ScreenToWorldCoordinates(touchPosition);
}

DragInfo CannonDragAiming::Drag(Orvo::Vector2 touchPosition) {
    Orvo::Vector2 w = ScreenToWorldCoordinates(touchPosition);
    // Start minus touch, so the shot goes opposite to the pull: a start at (5, 5) and a touch at
    // (3, 4) give (2, 1), about 26.6 degrees.
    Orvo::Vector2 d = dragStartPosition - w;
    DragInfo info;
    float squared = d.x * d.x + d.y * d.y;
    // A pull of no length has no direction, so angle and speed then keep their zero defaults and
    // must not be applied.
    info.canRotate = !Approximately(squared, 0.0f);
    if (info.canRotate) {
        info.angle = std::atan2(d.y, d.x) * Rad2Deg;
        // With speeds 5 to 15 and a full-speed distance of 4, a pull of 2 gives 10. Longer pulls
        // than that distance stay at the maximum.
        info.speed =
            aimingInfo.minProjectileSpeed + (aimingInfo.maxProjectileSpeed - aimingInfo.minProjectileSpeed) *
                                                Clamp01(std::sqrt(squared) / aimingInfo.distanceForMaxSpeed);
    }
    // The zone is centred on the drag's start: a size of (2, 1) around (5, 5) spans x 4 to 6 and y
    // 4.5 to 5.5. Inside it the aim still turns; just the shot is withheld.
    Orvo::Vector2 size = aimingInfo.cancelZoneSize;
    Orvo::Rect cancel(dragStartPosition.x - size.x * 0.5f, dragStartPosition.y - size.y * 0.5f, size.x,
                      size.y);
    info.canShoot = !cancel.Contains(w);
    return info;
}

ClassicCannonAutoAiming::ClassicCannonAutoAiming(const InitialData& data, ClassicCannonAutoAimingInfo info)
    : CannonAimingBase(data), aimingInfo(std::move(info)) {
    // Measured once here, so Drag relies on the spawn point keeping its distance from the barrel.
    // Without a cannon it stays zero.
    if (cannon)
        distanceToSpawnPosition = (cannon->ProjectileSpawnPosition() - cannon->BarrelPosition()).Magnitude();
}

float ClassicCannonAutoAiming::CalcAngle(Orvo::Vector3 direction, float flyTime, float g) {
    // From x = v cos(a) t and y = v sin(a) t + g t² / 2 the speed cancels out, leaving tan(a) =
    // (2y - g t²) / (2x). For x 10, y 0, one second and g -10 that is 0.5, about 26.6 degrees.
    float a = std::atan((2.0f * direction.y - g * flyTime * flyTime) / (2.0f * std::fabs(direction.x)));
    // The absolute x above solves for the right side; a point on the left mirrors the angle, 26.6
    // becoming 153.4 degrees.
    if (direction.x < 0.0f)
        a = static_cast<float>(M_PI) - a;
    return a;
}

DragInfo ClassicCannonAutoAiming::Aim(const ClassicCannonAutoAimingInfo& info, Orvo::Vector3 b,
                                      Orvo::Vector2 w, float spawnDistance, float g, float maxSpeed) {
    float dx = w.x - b.x;
    float dy = w.y - b.y;
    // Uses the height difference without its sign, so points equally far above and below get the
    // same time. With distances 2 and 10, a height of 6 gives 0.5. Equal distances would divide by
    // zero, so they take the curve's start.
    float t = Approximately(info.distanceForMinFlyTime, info.distanceForMaxFlyTime)
                  ? 0.0f
                  : Clamp01((std::fabs(dy) - info.distanceForMinFlyTime) /
                            (info.distanceForMaxFlyTime - info.distanceForMinFlyTime));
    float flyTime = info.minProjectileFlyTime + (info.maxProjectileFlyTime - info.minProjectileFlyTime) *
                                                    Clamp01(info.flyTimeChangeCurve.Evaluate(t));
    DragInfo result;
    result.canShoot = result.canRotate = true;
    for (int extension = 0;; ++extension) {
        float a = CalcAngle({dx, dy, -b.z}, flyTime, g);
        // Speed along the barrel that covers the horizontal gap from the spawn point in flyTime.
        // The spawn point moves with the angle, so both are redone on each pass. To the left, gap
        // and cosine are both negative and the speed stays positive; a point nearer than the spawn
        // point gives a negative speed and counts as too slow.
        float v = (w.x - (b.x + std::cos(a) * spawnDistance)) / flyTime / std::cos(a);
        result.angle = a * Rad2Deg;
        if (v > info.minProjectileSpeed) {
            result.speed = v;
            return result;
        }
        // More time only helps while it is added and the point is beside the barrel; bounded either way.
        if (info.addedTimeForLowSpeed <= 0.0f || dx == 0.0f || !std::isfinite(v) ||
            extension >= ClassicCannonAutoAimingInfo::MaxFlyTimeExtensions) {
            result.speed = maxSpeed;
            return result;
        }
        flyTime += info.addedTimeForLowSpeed;
    }
}

DragInfo ClassicCannonAutoAiming::Drag(Orvo::Vector2 touchPosition) {
    Orvo::Vector2 w = ScreenToWorldCoordinates(touchPosition);
    Orvo::Vector3 b = cannon ? cannon->BarrelPosition() : Orvo::Vector3::zero();
    float maxSpeed = cannon ? cannon->MaxProjectileSpeed() : 0.0f;
    return Aim(aimingInfo, b, w, distanceToSpawnPosition, Orvo::Physics::gravity().y, maxSpeed);
}

RicochetAutoAiming::RicochetAutoAiming(const InitialData& data, RicochetAutoAimingInfo info)
    : CannonAimingBase(data), aimingInfo(info) {}

DragInfo RicochetAutoAiming::Drag(Orvo::Vector2 touchPosition) {
    Orvo::Vector2 w = ScreenToWorldCoordinates(touchPosition);
    Orvo::Vector3 b = cannon ? cannon->BarrelPosition() : Orvo::Vector3::zero();
    DragInfo info;
    info.canShoot = info.canRotate = true;
    // A straight line to the point, with no gravity in it. A touch exactly on the barrel gives
    // angle 0.
    info.angle = std::atan2(w.y - b.y, w.x - b.x) * Rad2Deg;
    info.speed = aimingInfo.projectileStartSpeed;
    return info;
}

} // namespace Tumblix::Level::CannonAiming
