#pragma once

namespace Orvo {

// Puts Animator into the type registry, so templates author it and pools copy it: its controller by content
// path (an AnimatorGraph JSON asset), its speed and its time source. A copy of an animator whose
// controller was made in code throws std::logic_error, as it cannot be named. Call once at start-up (again
// is harmless).
void RegisterAnimTypes();

} // namespace Orvo
