#pragma once

namespace Tumblix::Level::Objects {

// Field tables of the planks on paths, wheels, fans, tubes and trampolines.
void RegisterMovingObjectTypes();

} // namespace Tumblix::Level::Objects
