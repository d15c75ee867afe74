#include "game/level/LevelTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/level/Objects/GenericTargets.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/Objects/OnExitResetterTrigger.h"
#include "game/level/Objects/Portal.h"
#include "game/runtime/Audio/ClipField.h"

namespace Tumblix::Level {

namespace {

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
    RegisterLevelObject<Objects::Portal>("Portal");
    Objects::OnExitResetterTrigger::Register();
}

} // namespace Tumblix::Level
