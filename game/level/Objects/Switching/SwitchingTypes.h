#pragma once

namespace Tumblix::Level::Objects {

// Field tables of buttons, switches, cages, portals, dynamite and floors.
void RegisterSwitchingObjectTypes();

} // namespace Tumblix::Level::Objects
