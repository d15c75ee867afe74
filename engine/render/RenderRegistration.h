#pragma once

namespace Orvo {

// Puts Camera and the renderers (mesh, sprite, line, particle and trail) into the type registry, so scene
// descriptions and templates author them and pools copy them. Textures are named by content path (a PNG);
// a copy of a renderer whose texture was made in code throws std::logic_error, as it cannot be named.
// Call once at start-up (again is harmless).
void RegisterRenderTypes();

} // namespace Orvo
