/*
 * Fills the global type registry with the projectile kinds and the components that go with them,
 * tying names to members. RegisterProjectileTypes is the way in: for each kind it opens a table,
 * lets BaseFields add what all kinds share, then adds the kind's own fields. Plain members go
 * through Field; sounds go through Property, because a table deals in clip names while the
 * components hold loaded clips. The small clip helpers convert between the two, and the codec does
 * the same job for the limb anchors.
 */
#include "game/level/Projectiles/ProjectileTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/level/Projectiles/AnimatorZubboInCannon.h"
#include "game/level/Projectiles/Projectile.h"
#include "game/level/Projectiles/ProjectileAdapters.h"
#include "game/level/Projectiles/RicochetProjectile.h"
#include "game/level/Projectiles/SuperZubboProjectile.h"

#include <string>
#include <vector>

namespace Orvo {

// {"pelvis": {"ref": ...}, "footLeft": ..., "footRight": ..., "handLeft": ..., "handRight": ...}
template <>
struct FieldCodec<Tumblix::Level::TrailsPlace> {
    using Place = Tumblix::Level::TrailsPlace;
    // Each pair ties a JSON key to the member it fills. Changing a key here means that data
    // written with the old one no longer finds its anchor.
    static constexpr std::pair<const char*, Ref<Transform> Place::*> anchors[] = {
        {"pelvis", &Place::pelvis},
        {"footLeft", &Place::footLeft},
        {"footRight", &Place::footRight},
        {"handLeft", &Place::handLeft},
        {"handRight", &Place::handRight}};
    static Json Write(const Place& value, FieldContext& context) {
        Json json = Json::object();
        // Each anchor gets a key, set or not, so the written object always has all five.
        for (const auto& [name, member] : anchors)
            json[name] = FieldCodec<Ref<Transform>>::Write(value.*member, context);
        return json;
    }
    static void Read(Place& value, const Json& json, FieldContext& context) {
        // Only the outer shape is enforced: keys may be missing, and unknown ones are passed over.
        if (!json.is_object())
            throw JsonError("a trails place must be an object of five limb anchors");
        // Example: an object with just `pelvis` and `handLeft` sets those two and leaves the other
        // three at their defaults, even if `value` had them set before.
        Place result;
        for (const auto& [name, member] : anchors)
            if (auto it = json.find(name); it != json.end())
                FieldCodec<Ref<Transform>>::Read(result.*member, *it, context);
        value = result;
    }
};

} // namespace Orvo

namespace Tumblix::Level {

namespace {

// A null clip still gets an entry, so the names line up with the clips by index.
std::vector<std::string> ClipNames(const std::vector<Core::AudioManager::Clip>& clips) {
    std::vector<std::string> names;
    for (const auto& clip : clips)
        names.push_back(clip ? clip->Name() : "");
    return names;
}

// Builds a fresh list in the order of the names, so setting the property replaces the old clips
// instead of adding to them.
std::vector<Core::AudioManager::Clip> Clips(const std::vector<std::string>& names) {
    std::vector<Core::AudioManager::Clip> clips;
    for (const std::string& name : names)
        clips.push_back(Core::AudioManager::LoadClip(name));
    return clips;
}

std::string ClipName(const Core::AudioManager::Clip& clip) {
    return clip ? clip->Name() : "";
}

// An empty name means no sound and gives a null clip without asking the loader.
Core::AudioManager::Clip Clip(const std::string& name) {
    return name.empty() ? nullptr : Core::AudioManager::LoadClip(name);
}

// The base's authored fields, on each kind (the base itself is abstract and has no table of its own).
template <class T>
Orvo::ComponentTypeBuilder<T>& BaseFields(Orvo::ComponentTypeBuilder<T>& b) {
    // The pointers are to members of the base, which fit the builder of any kind derived from it.
    // `flightClips` is a Property so that its getter can turn clips into names and its setter can
    // load them back; the `.template` is required because the builder's type depends on T, and
    // without it the `<` would be read as a comparison. State such as `lifeZone`, `trails` and
    // `isActive` is not listed, since Init sets it for each use.
    return b.Field("animator", &ProjectileBase::animator)
        .Field("collisionVibration", &ProjectileBase::collisionVibration)
        .Field("shouldCheckLifeZone", &ProjectileBase::shouldCheckLifeZone)
        .Field("mainBody", &ProjectileBase::mainBody)
        .Field("view", &ProjectileBase::view)
        .Field("trailsPlace", &ProjectileBase::trailsPlace)
        .Field("pelvis", &ProjectileBase::pelvis)
        .Field("bodyParts", &ProjectileBase::bodyParts)
        .Field("shouldPlayFlightSound", &ProjectileBase::shouldPlayFlightSound)
        .template Property<std::vector<std::string>>(
            "flightClips", [](const T& p) { return ClipNames(p.flightClips); },
            [](T& p, std::vector<std::string> names) { p.flightClips = Clips(names); })
        .Field("minTimeToPlayFlightSound", &ProjectileBase::minTimeToPlayFlightSound)
        .Field("maxTimeToPlayFlightSound", &ProjectileBase::maxTimeToPlayFlightSound);
}

} // namespace

// The strings below are keys, independent of the C++ names beside them. Renaming a member is free,
// while renaming a string cuts off data that uses it, and that includes spellings such as
// "triggerNotitfier" and "firstAppearenceSoundDelay".
void RegisterProjectileTypes() {
    Orvo::TypeRegistry& r = Orvo::TypeRegistry::Global();
    // The builder is kept in a variable because BaseFields takes it by non-const reference, which
    // a temporary cannot bind to. The launch state, such as `shell` and `stepsInCannon`, stays out
    // of the table: Awake and the launch work it out.
    auto projectile = r.Register<Projectile>("Projectile");
    BaseFields(projectile)
        .Field("animationsCount", &Projectile::animationsCount)
        .Field("posesCount", &Projectile::posesCount)
        .Field("triggerNotitfier", &Projectile::triggerNotitfier)
        .Field("trigger", &Projectile::trigger);
    // `flightStartSound` is a single clip, so it uses ClipName and Clip where the shared
    // `flightClips` uses the list versions.
    auto super = r.Register<SuperZubboProjectile>("SuperZubboProjectile");
    BaseFields(super)
        .Field("firstStraightDistance", &SuperZubboProjectile::firstStraightDistance)
        .Field("zOffset", &SuperZubboProjectile::zOffset)
        .Field("distanceXYToChangeZOffset", &SuperZubboProjectile::distanceXYToChangeZOffset)
        .Field("distanceBeforeCircle", &SuperZubboProjectile::distanceBeforeCircle)
        .Field("circleRadius", &SuperZubboProjectile::circleRadius)
        .Field("tangentWeight", &SuperZubboProjectile::tangentWeight)
        .Field("speed", &SuperZubboProjectile::speed)
        .Field("secondPartSpeed", &SuperZubboProjectile::secondPartSpeed)
        .Property<std::string>(
            "flightStartSound", [](const SuperZubboProjectile& p) { return ClipName(p.flightStartSound); },
            [](SuperZubboProjectile& p, std::string name) { p.flightStartSound = Clip(name); });
    // This kind has both forms of sound: `flyingSound` as one name and `collisionSound` as a list,
    // whose setter swaps the whole list at once.
    auto ricochet = r.Register<RicochetProjectile>("RicochetProjectile");
    BaseFields(ricochet)
        .Field("mainCollider", &RicochetProjectile::mainCollider)
        .Field("trigger", &RicochetProjectile::trigger)
        .Field("triggerBody", &RicochetProjectile::triggerBody)
        .Field("rotationSpeed", &RicochetProjectile::rotationSpeed)
        .Field("maxDestructionImpulse", &RicochetProjectile::maxDestructionImpulse)
        .Field("collisionSpeedMultiplier", &RicochetProjectile::collisionSpeedMultiplier)
        .Field("minSpeedToActivateTumblix", &RicochetProjectile::minSpeedToActivateTumblix)
        .Field("ricochetsCountToStartSlowingDown", &RicochetProjectile::ricochetsCountToStartSlowingDown)
        .Field("secondsToStartSlowingDown", &RicochetProjectile::secondsToStartSlowingDown)
        .Field("secondsWithoutRicochetToActivateTumblix",
               &RicochetProjectile::secondsWithoutRicochetToActivateTumblix)
        .Field("ricochet", &RicochetProjectile::ricochet)
        .Property<std::string>(
            "flyingSound", [](const RicochetProjectile& p) { return ClipName(p.flyingSound); },
            [](RicochetProjectile& p, std::string name) { p.flyingSound = Clip(name); })
        .Property<std::vector<std::string>>(
            "collisionSound", [](const RicochetProjectile& p) { return ClipNames(p.collisionSound); },
            [](RicochetProjectile& p, std::vector<std::string> names) { p.collisionSound = Clips(names); });
    // These four are registered by name alone, so that they can be created from it. The three
    // adapters among them look up their figure in Awake and need no reference from a table.
    r.Register<RicochetCollider>("RicochetCollider");
    r.Register<ProjectileFanTarget>("ProjectileFanTarget");
    r.Register<TeleportableProjectile>("TeleportableProjectile");
    r.Register<Objects::ProjectileTrampolineTarget>("ProjectileTrampolineTarget");
    // Not given the base's fields, so its chain starts directly on the builder that Register
    // returns. Its `view` is a member of its own, listed here separately from the one in
    // BaseFields.
    r.Register<AnimatorZubboInCannon>("AnimatorZubboInCannon")
        .Field("target", &AnimatorZubboInCannon::target)
        .Field("view", &AnimatorZubboInCannon::view)
        .Property<std::vector<std::string>>(
            "idleClips", [](const AnimatorZubboInCannon& a) { return ClipNames(a.idleClips); },
            [](AnimatorZubboInCannon& a, std::vector<std::string> names) { a.idleClips = Clips(names); })
        .Field("firstAppearenceSoundDelay", &AnimatorZubboInCannon::firstAppearenceSoundDelay)
        .Field("timeToPlayIdleSound", &AnimatorZubboInCannon::timeToPlayIdleSound);
}

} // namespace Tumblix::Level
