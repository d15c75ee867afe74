/*
 * Hands the global type registry to each effect component's own RegisterFields, ParticleSystem
 * before TrailRenderer.
 */
#include "engine/fx/FxRegistration.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/TypeRegistry.h"

namespace Orvo {

void RegisterFxTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    ParticleSystem::RegisterFields(registry);
    TrailRenderer::RegisterFields(registry);
}

} // namespace Orvo
