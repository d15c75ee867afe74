#include "game/level/LevelTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/level/Objects/ClassicCannon.h"
#include "game/level/Objects/Gem.h"
#include "game/level/Objects/GenericTargets.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/Objects/Marker.h"
#include "game/level/Objects/Moving/MovingTypes.h"
#include "game/level/Objects/OnExitResetterTrigger.h"
#include "game/level/Objects/Portal.h"
#include "game/level/Objects/RestrictedTarget.h"
#include "game/level/Objects/RicochetCannon.h"
#include "game/level/Objects/Switching/SwitchingTypes.h"
#include "game/level/Objects/Target.h"
#include "game/level/Projectiles/ProjectileTypes.h"
#include "game/level/Trajectory/TrajectoryDrawer.h"
#include "game/runtime/Audio/ClipField.h"

namespace Tumblix::Level {

namespace {

template <class T, class C>
void ClipsField(Orvo::ComponentTypeBuilder<T>& b, const char* name,
                std::vector<Core::AudioManager::Clip> C::*member) {
    b.template Property<std::vector<std::string>>(
        name,
        [member](const T& t) {
            std::vector<std::string> names;
            for (const auto& clip : t.*member)
                names.push_back(clip ? clip->Name() : std::string());
            return names;
        },
        [member](T& t, std::vector<std::string> names) {
            (t.*member).clear();
            for (const std::string& n : names)
                (t.*member).push_back(Core::AudioManager::LoadClip(n));
        });
}

template <class T>
void CannonFields(Orvo::ComponentTypeBuilder<T>& b) {
    using Objects::CannonBase;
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
    ClipsField(b, "chargeSounds", &CannonBase::chargeSounds);
    ClipsField(b, "shotSounds", &CannonBase::shotSounds);
    Core::ClipField(b, "superZubboAppearSound", &CannonBase::superZubboAppearSound);
}

template <class T>
Orvo::ComponentTypeBuilder<T> RegisterLevelObject(const char* name) {
    return Orvo::TypeRegistry::Global().Register<T>(name).template Inherit<LevelObject>();
}

} // namespace

void RegisterLevelTypes() {
    Orvo::TypeRegistry& r = Orvo::TypeRegistry::Global();
    auto base = r.Register<LevelObject>("LevelObject");
    base.Field("index", &LevelObject::index)
        .Field("isStaticByDefault", &LevelObject::isStaticByDefault)
        .Field("colorLinkRenderers", &LevelObject::colorLinkRenderers)
        .Field("colorLinkVariants", &LevelObject::colorLinkVariants);
    Core::ClipField(base, "activitySound", &LevelObject::activitySound);

    r.Register<GenericFanTarget>("GenericFanTarget");
    r.Register<TeleportableLevelObject>("TeleportableLevelObject");
    r.Register<Objects::GenericTrampolineTarget>("GenericTrampolineTarget");
    RegisterLevelObject<Objects::Marker>("Marker");

    auto target = RegisterLevelObject<Objects::Target>("Target");
    target.Field("lastTargetExplosion", &Objects::Target::lastTargetExplosion)
        .Field("intermediateTargetExplosion", &Objects::Target::intermediateTargetExplosion)
        .Field("collisionVibration", &Objects::Target::collisionVibration)
        .Field("shineEffectProtoform", &Objects::Target::shineEffectProtoform)
        .Field("radius", &Objects::Target::radius)
        .Field("power", &Objects::Target::power);
    Core::ClipField(target, "destroyIntermediateAudioClip", &Objects::Target::destroyIntermediateAudioClip);
    target.Property<std::vector<std::string>>(
        "destroyLastAudioClip",
        [](const Objects::Target& t) {
            std::vector<std::string> names;
            for (const auto& clip : t.destroyLastAudioClip)
                names.push_back(clip ? clip->Name() : std::string());
            return names;
        },
        [](Objects::Target& t, std::vector<std::string> names) {
            t.destroyLastAudioClip.clear();
            for (const std::string& name : names)
                t.destroyLastAudioClip.push_back(Core::AudioManager::LoadClip(name));
        });
    r.Register<Objects::RestrictedTarget>("RestrictedTarget").Inherit<Objects::Target>();

    auto classic = RegisterLevelObject<Objects::ClassicCannon>("ClassicCannon");
    CannonFields(classic);
    classic.Field("soundsCountPerDeltaSpeed", &Objects::ClassicCannon::soundsCountPerDeltaSpeed)
        .Field("dragAimingInfo", &Objects::ClassicCannon::dragAimingInfo)
        .Field("autoAimingInfo", &Objects::ClassicCannon::autoAimingInfo);
    Core::ClipField(classic, "aimingSound", &Objects::ClassicCannon::aimingSound);
    auto ricochet = RegisterLevelObject<Objects::RicochetCannon>("RicochetCannon");
    CannonFields(ricochet);
    ricochet.Field("dragAimingInfo", &Objects::RicochetCannon::dragAimingInfo)
        .Field("autoAimingInfo", &Objects::RicochetCannon::autoAimingInfo)
        .Field("projectileRadius", &Objects::RicochetCannon::projectileRadius);

    auto gem = RegisterLevelObject<Objects::Gem>("Gem");
    gem.Field("mainCollider", &Objects::Gem::mainCollider)
        .Field("collisionEffect", &Objects::Gem::collisionEffect)
        .Field("flyDuration", &Objects::Gem::flyDuration)
        .Field("movementCurveX", &Objects::Gem::movementCurveX)
        .Field("movementCurveY", &Objects::Gem::movementCurveY)
        .Field("movementCurveZ", &Objects::Gem::movementCurveZ)
        .Field("offsetZ", &Objects::Gem::offsetZ)
        .Field("gemDestroyDelay", &Objects::Gem::gemDestroyDelay);
    Core::ClipField(gem, "collectSound", &Objects::Gem::collectSound);
    r.Register<TrajectoryDrawer>("TrajectoryDrawer")
        .Field("gradient", &TrajectoryDrawer::gradient)
        .Field("protoformPoint", &TrajectoryDrawer::protoformPoint)
        .Field("interval", &TrajectoryDrawer::interval)
        .Field("speed", &TrajectoryDrawer::speed);
    Objects::OnExitResetterTrigger::Register();
    Objects::RegisterMovingObjectTypes();
    Objects::RegisterSwitchingObjectTypes();
    // The cannons' templates place and fire the figures.
    RegisterProjectileTypes();
}

} // namespace Tumblix::Level
