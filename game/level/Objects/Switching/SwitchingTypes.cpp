#include "game/level/Objects/Switching/SwitchingTypes.h"

#include "game/level/Objects/Feedback/CollisionFeedback.h"
#include "game/level/Objects/ObjectFields.h"
#include "game/level/Objects/Portal.h"
#include "game/level/Objects/Switching/SwitchingObjects.h"
#include "game/runtime/Audio/ClipField.h"

namespace Tumblix::Level::Objects {

namespace {

template <class T>
Orvo::ComponentTypeBuilder<T> ActivatorFields(const char* name) {
    auto b = Orvo::TypeRegistry::Global().Register<T>(name).template Inherit<LevelObject>();
    b.Field("activationDelay", &Activator::activationDelay).Field("triggerBody", &Activator::triggerBody);
    Core::ClipField(b, "triggerSound", &Activator::triggerSound);
    return b;
}

} // namespace

void RegisterSwitchingObjectTypes() {
    Orvo::TypeRegistry& r = Orvo::TypeRegistry::Global();
    ActivatorFields<Button>("Button")
        .Field("animator", &Button::animator)
        .Field("baseBody", &Button::baseBody);
    ActivatorFields<Switch>("Switch")
        .Field("animator", &Switch::animator)
        .Field("activationCooldown", &Switch::activationCooldown);

    auto cage = r.Register<Cage>("Cage").Inherit<LevelObject>();
    cage.Field("animator", &Cage::animator)
        .Field("indicatorRenderer", &Cage::indicatorRenderer)
        .Field("vfx", &Cage::vfx);
    MaterialField(cage, "activatedIndicatorMaterial", &Cage::activatedIndicatorMaterial);
    MaterialField(cage, "deactivatedIndicatorMaterial", &Cage::deactivatedIndicatorMaterial);
    Core::ClipField(cage, "unlockSound", &Cage::unlockSound);
    Core::ClipField(cage, "destroySound", &Cage::destroySound);

    auto portal = r.Register<Portal>("Portal").Inherit<LevelObject>();
    portal.Field("exitOffset", &Portal::exitOffset)
        .Field("triggerBody", &Portal::triggerBody)
        .Field("inactivePortalCollider", &Portal::inactivePortalCollider);
    Core::ClipField(portal, "soundTeleport", &Portal::soundTeleport);

    auto dynamite = r.Register<Dynamite>("Dynamite").Inherit<LevelObject>();
    dynamite.Field("vfxExplosion", &Dynamite::vfxExplosion)
        .Field("vfxSparks", &Dynamite::vfxSparks)
        .Field("explosionDelay", &Dynamite::explosionDelay);
    Core::ClipField(dynamite, "burnSound", &Dynamite::burnSound);
    Core::ClipField(dynamite, "explosionSound", &Dynamite::explosionSound);

    r.Register<Floor>("Floor")
        .Inherit<LevelObject>()
        .Field("boxCollider", &Floor::boxCollider)
        .Field("meshRenderer", &Floor::meshRenderer)
        .Field("topLeftBackCorner", &Floor::topLeftBackCorner)
        .Field("topRightBackCorner", &Floor::topRightBackCorner)
        .Field("topRightFrontCorner", &Floor::topRightFrontCorner)
        .Field("topLeftFrontCorner", &Floor::topLeftFrontCorner)
        .Field("bottomLeftBackCorner", &Floor::bottomLeftBackCorner)
        .Field("bottomRightBackCorner", &Floor::bottomRightBackCorner)
        .Field("bottomRightFrontCorner", &Floor::bottomRightFrontCorner)
        .Field("bottomLeftFrontCorner", &Floor::bottomLeftFrontCorner);

    // The level's collision feedback, placed once per level scene; the tables are settings assets.
    r.Register<Sounds::PhysicalInteractionSoundsPlayer>("PhysicalInteractionSoundsPlayer");
    r.Register<FX::PhysicalInteractionEffectsSpawner>("PhysicalInteractionEffectsSpawner");
}

} // namespace Tumblix::Level::Objects
