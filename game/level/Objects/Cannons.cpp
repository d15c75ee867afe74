/*
 * Gives the two cannons what differs between them: how a shot's path is predicted, which aiming
 * object serves each control scheme, and which authored fields they register. The classic cannon
 * predicts from speed and angle, and ticks as the pull changes. The ricochet cannon predicts from
 * the angle alone and keeps the planned bounces for the next original figure it launches, so the
 * prediction has to come before the launch.
 */
#include "engine/scene/TypeRegistry.h"
#include "game/level/Objects/ClassicCannon.h"
#include "game/level/Objects/RicochetCannon.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Audio/ClipField.h"

#include <algorithm>
#include <cmath>

namespace Tumblix::Level::Objects {

CannonBase::Trajectory ClassicCannon::CalculateTrajectory(float speed, float angle) {
    return TrajectoryCalculator::CalculatePhysicalTrajectory(ProjectileSpawnPosition(), speed, angle,
                                                             hitTarget.Get());
}

void ClassicCannon::Drag(const CannonAiming::DragInfo& dragInfo, Orvo::Vector2 touchPosition) {
    // Read before the base call, which may move dragFactor; the difference is what drives the
    // ratchet.
    float before = dragFactor;
    CannonBase::Drag(dragInfo, touchPosition);
    // Change in either direction counts, so slackening ticks as well as pulling. At the default 10
    // per unit, two drags that each move the factor by 0.06 bring the count to 0.6 and then 1.2,
    // and the second one ticks.
    soundsCount += std::fabs(dragFactor - before) * soundsCountPerDeltaSpeed;
    if (soundsCount > 1.0f) {
        // The excess over 1 is dropped, so one call gives at most one tick however far the factor
        // jumps. The count starts again even when there is no clip to play.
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
    // Reached for a type without a case above; the caller then gets null instead of an aiming
    // object.
    return nullptr;
}

float RicochetCannon::MaxProjectileSpeed() const {
    // The larger speed of the two schemes, so the bound holds whichever one is in force: 12 for
    // dragging and 15 for auto-aiming give 15.
    return std::max(dragAimingInfo.maxProjectileSpeed, autoAimingInfo.projectileStartSpeed);
}

CannonBase::Trajectory RicochetCannon::CalculateTrajectory(float, float angle) {
    // The speed argument is ignored: the path depends on the spawn point, the angle, the figure's
    // radius and the forced target.
    auto [record, drawn] = TrajectoryCalculator::CalculateRicochetTrajectory(
        ProjectileSpawnPosition(), angle, projectileRadius, hitTarget.Get());
    // Kept as a side effect for CreateOriginalProjectile. Each call overwrites it, so a prediction
    // made for another angle just before the launch would change the plan the figure gets.
    ricochetTrajectory = std::move(record);
    return drawn;
}

ICannonProjectile* RicochetCannon::CreateOriginalProjectile(Orvo::Rect lifeZone) {
    ICannonProjectile* projectile = CannonBase::CreateOriginalProjectile(lifeZone);
    // The base has already launched the figure when the plan is handed over. The cast gives null
    // both for a null figure and for one that follows no plan; either is returned as it came.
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

namespace {

// What both cannons author, ahead of their own fields.
template <class T>
void CannonFields(Orvo::ComponentTypeBuilder<T>& b) {
    using Objects::CannonBase;
    // The members belong to CannonBase while the builder is for the concrete cannon, so one list
    // serves both types. hitTarget and currentSkin are left out because they are set during play;
    // a new authored field in the base has to be added here to be registered.
    b.Field("projectileProtoform", &CannonBase::projectileProtoform)
        .Field("superZubboProtoform", &CannonBase::superZubboProtoform)
        .Field("zubboInCannon", &CannonBase::zubboInCannon)
        .Field("animator", &CannonBase::animator)
        .Field("pushAnimationSpeed", &CannonBase::pushAnimationSpeed)
        .Field("fireAnimationSpeed", &CannonBase::fireAnimationSpeed)
        .Field("shotDelay", &CannonBase::shotDelay)
        .Field("renderers", &CannonBase::renderers)
        .Field("minEmissionIntensity", &CannonBase::minEmissionIntensity)
        .Field("maxEmissionIntensity", &CannonBase::maxEmissionIntensity)
        .Field("minEmissionIntensitySpeed", &CannonBase::minEmissionIntensitySpeed)
        .Field("maxEmissionIntensitySpeed", &CannonBase::maxEmissionIntensitySpeed)
        .Field("activityChangeDuration", &CannonBase::activityChangeDuration)
        .Field("defaultActiveAngle", &CannonBase::defaultActiveAngle)
        .Field("activationEffect", &CannonBase::activationEffect)
        .Field("defaultInactiveAngle", &CannonBase::defaultInactiveAngle)
        .Field("deactivationEffect", &CannonBase::deactivationEffect)
        .Field("vfxShot", &CannonBase::vfxShot)
        .Field("shotVibration", &CannonBase::shotVibration)
        .Field("superZubboAppearEffect", &CannonBase::superZubboAppearEffect)
        .Field("basis", &CannonBase::basis)
        .Field("barrel", &CannonBase::barrel)
        .Field("projectileSpawnTransform", &CannonBase::projectileSpawnTransform)
        .Field("shotEffectSpawnTransform", &CannonBase::shotEffectSpawnTransform)
        .Field("defaultMinAngle", &CannonBase::defaultMinAngle)
        .Field("defaultMaxAngle", &CannonBase::defaultMaxAngle);
    Core::ClipsField(b, "chargeSounds", &CannonBase::chargeSounds);
    Core::ClipsField(b, "shotSounds", &CannonBase::shotSounds);
    Core::ClipField(b, "superZubboAppearSound", &CannonBase::superZubboAppearSound);
}

} // namespace

void ClassicCannon::RegisterFields(Orvo::TypeRegistry& registry) {
    // The registered parent is LevelObject, not CannonBase, so nothing brings in the base's fields
    // by itself: without the CannonFields call this type would lack them.
    auto classic = registry.Register<ClassicCannon>("ClassicCannon").Inherit<LevelObject>();
    CannonFields(classic);
    // soundsCount stays unregistered, being a running count and not a setting.
    classic.ORVO_FIELD(ClassicCannon, soundsCountPerDeltaSpeed)
        .ORVO_FIELD(ClassicCannon, dragAimingInfo)
        .ORVO_FIELD(ClassicCannon, autoAimingInfo);
    Core::ClipField(classic, "aimingSound", &ClassicCannon::aimingSound);
}

void RicochetCannon::RegisterFields(Orvo::TypeRegistry& registry) {
    auto ricochet = registry.Register<RicochetCannon>("RicochetCannon").Inherit<LevelObject>();
    CannonFields(ricochet);
    ricochet.ORVO_FIELD(RicochetCannon, dragAimingInfo)
        .ORVO_FIELD(RicochetCannon, autoAimingInfo)
        .ORVO_FIELD(RicochetCannon, projectileRadius);
}

} // namespace Tumblix::Level::Objects
