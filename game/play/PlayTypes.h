#pragma once

namespace Tumblix {

// Puts the level-play layer's behaviours into the type registry, so scenes and templates can author them.
void RegisterPlayTypes();

} // namespace Tumblix
