#pragma once

namespace Orvo {

// Puts Rigidbody, the collider kinds and the joint kinds into the TypeRegistry's field tables, so templates
// can author them and live objects carrying them can be copied. Call once at start-up (again is harmless).
void RegisterPhysicsTypes();

} // namespace Orvo
