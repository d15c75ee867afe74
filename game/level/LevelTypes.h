#pragma once

namespace Tumblix::Level {

// Field table entries of level play's behaviours (the level objects and their helpers) for templates, and
// the animation state behaviours it authors. Needs the physical system's and the runtime's types
// registered first. Calling again is harmless.
void RegisterLevelTypes();

} // namespace Tumblix::Level
