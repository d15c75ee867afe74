/*
 * Describes one component type to the process-wide type registry: the fields shared by UI units go
 * in first through a common helper, then the overlay's own, each under a text key tied to a member
 * pointer.
 */
#include "game/play/Tutorial/TutorialTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/play/Tutorial/AutoaimTutorialUi.h"
#include "game/runtime/Units/UnitTypes.h"

namespace Tumblix {

void RegisterTutorialTypes() {
    Orvo::TypeRegistry& r = Orvo::TypeRegistry::Global();
    auto b = r.Register<AutoaimTutorialUi>("AutoaimTutorialUi");
    Core::UiUnitFields(b);
    b.Field("finger", &AutoaimTutorialUi::finger)
        .Field("trajectory", &AutoaimTutorialUi::trajectory)
        .Field("showFingerDelay", &AutoaimTutorialUi::showFingerDelay)
        .Field("classicCannonAimingInfo", &AutoaimTutorialUi::classicCannonAimingInfo)
        .Field("ricochetCannonAimingInfo", &AutoaimTutorialUi::ricochetCannonAimingInfo);
}

} // namespace Tumblix
