/*
 * Hands the global type registry to Animator, which registers its own fields.
 */
#include "engine/anim/AnimRegistration.h"

#include "engine/anim/Animator.h"
#include "engine/scene/TypeRegistry.h"

namespace Orvo {

void RegisterAnimTypes() {
    Animator::RegisterFields(TypeRegistry::Global());
}

} // namespace Orvo
