#include "game/level/Objects/Moving/MovingTypes.h"

#include "game/level/Objects/Moving/DynamicPlank.h"
#include "game/level/Objects/Moving/PushingObjects.h"
#include "game/level/Objects/ObjectFields.h"

namespace Tumblix::Level::Objects {

void RegisterMovingObjectTypes() {
    Orvo::TypeRegistry& r = Orvo::TypeRegistry::Global();
    r.Register<DynamicPlank>("DynamicPlank")
        .Inherit<LevelObject>()
        .Field("body", &DynamicPlank::body)
        .Field("physicalBody", &DynamicPlank::movingPhysicalBody)
        .Field("bodyGears", &DynamicPlank::bodyGears)
        .Field("wayRendererProtoform", &DynamicPlank::wayRendererProtoform)
        .Field("wayRendererColorLinkVariants", &DynamicPlank::wayRendererColorLinkVariants)
        .Field("waysGearProtoformM", &DynamicPlank::waysGearProtoformM)
        .Field("waysGearProtoformS", &DynamicPlank::waysGearProtoformS)
        .Field("waysGearColorLinkVariants", &DynamicPlank::waysGearColorLinkVariants)
        .Field("wayOffset", &DynamicPlank::wayOffset)
        .Field("gearOffset", &DynamicPlank::gearOffset);

    r.Register<Wheel>("Wheel").Inherit<LevelObject>().Field("rotationSpeed", &Wheel::rotationSpeed);

    auto fan = r.Register<Fan>("Fan").Inherit<LevelObject>();
    fan.Field("triggerBody", &Fan::triggerBody)
        .Field("activeZoneTrigger", &Fan::activeZoneTrigger)
        .Field("indicatorMesh", &Fan::indicatorMesh)
        .Field("particle", &Fan::particle)
        .Field("animator", &Fan::animator)
        .Field("zoneVisual", &Fan::zoneVisual)
        .Field("force", &Fan::force);
    MaterialField(fan, "activeMaterial", &Fan::activeMaterial);
    MaterialField(fan, "deactiveMaterial", &Fan::deactiveMaterial);

    r.Register<Tube>("Tube")
        .Inherit<LevelObject>()
        .Field("maxVelocity", &Tube::maxVelocity)
        .Field("acceleration", &Tube::acceleration)
        .Field("pushingCooldown", &Tube::pushingCooldown)
        .Field("path", &Tube::path)
        .Field("enterIdleVfx", &Tube::enterIdleVfx)
        .Field("exitIdleVfx", &Tube::exitIdleVfx)
        .Field("enterVfxPosition", &Tube::enterVfxPosition)
        .Field("enterVfx", &Tube::enterVfx)
        .Field("exitVfxPosition", &Tube::exitVfxPosition)
        .Field("exitVfx", &Tube::exitVfx);

    auto trampoline = r.Register<Trampoline>("Trampoline").Inherit<LevelObject>();
    trampoline.Field("additionalForce", &Trampoline::additionalForce)
        .Field("triggerBody", &Trampoline::triggerBody)
        .Field("animator", &Trampoline::animator);
    ClipListField(trampoline, "useSounds", &Trampoline::useSounds);
}

} // namespace Tumblix::Level::Objects
