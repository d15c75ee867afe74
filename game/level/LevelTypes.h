#pragma once

namespace Tumblix::Level {

// Field table entries of level play's behaviours for templates and level scenes: the physical system, the
// level objects and their helpers, the fired figures, the announcers manager; and the animation state
// listeners it authors. Needs the engine's and the runtime's types registered first. Runs once; later calls
// do nothing.
void RegisterLevelTypes();

} // namespace Tumblix::Level
