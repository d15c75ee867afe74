#pragma once

namespace Tumblix::Level {

// Field table entries of the fired figures, their adapters and the figure shown in the cannon. Needs the
// engine's, the runtime's and the physical system's types registered first. Calling again is harmless.
void RegisterProjectileTypes();

} // namespace Tumblix::Level
