#pragma once

namespace Orvo {

// Puts ParticleSystem and TrailRenderer into the type registry, so templates author them and pools copy
// them. A particle system's fields are its settings, each in the settings' authored form. Call once at
// start-up (again is harmless).
void RegisterFxTypes();

} // namespace Orvo
