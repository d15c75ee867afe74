#pragma once

namespace Tumblix::Level::Objects {

// Field tables of buttons, switches, cages, portals, dynamite, floors and the collision feedback.
void RegisterSwitchingObjectTypes();

} // namespace Tumblix::Level::Objects
