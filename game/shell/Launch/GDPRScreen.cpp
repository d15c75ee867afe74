/*
 * Registers the screen type under its name with the shared UI unit fields, adding none of its own.
 */
#include "game/shell/Launch/GDPRScreen.h"

#include "engine/scene/TypeRegistry.h"
#include "game/runtime/Units/UnitTypes.h"

namespace Tumblix {

void GDPRScreen::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<GDPRScreen>("GDPRScreen");
    Core::UiUnitFields(b);
}

} // namespace Tumblix
