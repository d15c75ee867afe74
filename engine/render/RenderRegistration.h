#pragma once

namespace Orvo {

// Puts Camera and MeshRenderer into the type registry, so scene descriptions and templates author them.
void RegisterRenderTypes();

} // namespace Orvo
