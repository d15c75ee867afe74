#pragma once

namespace Orvo {

// Puts every engine component type into the type registry: physics, rendering, effects, audio, animation
// and the UI toolkit. Call once at start-up, before the first scene or template is built (again is harmless).
void RegisterEngineTypes();

} // namespace Orvo
